#include "DataMap/ElementCopy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <numeric>
#include <utility>

#include "Codecs/CodecNormal16.h"
#include "Qel/detail/ByteRanges.h"
#include "Qel/detail/CheckedArithmetic.h"

namespace Qel::Tessik {
namespace {

using Byte = unsigned char;

// One side of a copy: its first element, the bytes from one element to the next and the bytes
// from the first element to the end of the last.
template <typename BytePointer>
struct Run {
    BytePointer first;
    std::uint64_t stride;
    std::uint64_t span;

    BytePointer operator[](std::uint64_t index) const { return first + index * stride; }
    std::uintptr_t Begin() const { return reinterpret_cast<std::uintptr_t>(first); }
};

using SourceRun = Run<const Byte*>;
using DestinationRun = Run<Byte*>;

// Bytes spanned by `count` (> 0) elements of `elementSize` bytes lying `stride` bytes apart;
// false when that span could not be addressed.
bool CheckedSpan(std::uint64_t count, std::uint64_t stride, std::uint64_t elementSize,
                 std::uint64_t& bytes) {
    return MultiplyChecked(count - 1, stride, bytes) && AddChecked(bytes, elementSize, bytes) &&
           bytes <= static_cast<std::uint64_t>(PTRDIFF_MAX);
}

// A stride of 0 is packed; a smaller non-zero one would overlap elements, and a run whose end
// cannot be addressed is refused as well.
template <typename BytePointer, typename VoidPointer>
bool MakeRun(VoidPointer first, std::uint64_t stride, std::uint64_t elementSize,
             std::uint64_t count, Run<BytePointer>& run) {
    if (stride != 0 && stride < elementSize) {
        return false;
    }
    run = {static_cast<BytePointer>(first), std::max(stride, elementSize), 0};
    return CheckedSpan(count, run.stride, elementSize, run.span) &&
           run.span <= UINTPTR_MAX - run.Begin();
}

// A caller may hand in a buffer that lies in the entry's own, for instance a pointer it got from
// GetDataPtr, shifted.
bool Overlap(SourceRun from, DestinationRun to) {
    return detail::RangesOverlap(from.first, from.span, to.first, to.span);
}

// For runs that do not overlap. A memcpy whose size is known at compile time becomes a few
// moves; one with a run-time size is a call per element. Size 0 stands for the run-time size.
template <std::uint64_t Size>
void CopyEach(std::uint64_t count, SourceRun from, DestinationRun to, std::uint64_t runTimeSize) {
    const std::uint64_t size = Size != 0 ? Size : runTimeSize;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::memcpy(to[i], from[i], size);
    }
}

// Still element by element in ascending order, the order of every strided copy, but each element
// may overlap its destination.
void MoveEach(std::uint64_t count, SourceRun from, DestinationRun to, std::uint64_t size) {
    for (std::uint64_t i = 0; i < count; ++i) {
        std::memmove(to[i], from[i], size);
    }
}

using StridedCopy = void (*)(std::uint64_t, SourceRun, DestinationRun, std::uint64_t);

// Scalars, 2-, 3- and 4-vectors and 3 x 3 and 4 x 4 matrices of every component size.
template <std::uint64_t... Sizes>
StridedCopy SelectStridedCopy(std::uint64_t size, std::integer_sequence<std::uint64_t, Sizes...>) {
    StridedCopy copy = &CopyEach<0>;
    static_cast<void>(((size == Sizes && (copy = &CopyEach<Sizes>, true)) || ...));
    return copy;
}

using CommonElementSizes = std::integer_sequence<std::uint64_t, 1, 2, 3, 4, 6, 8, 9, 12, 16, 18, 24,
                                                 32, 36, 48, 64, 72, 128>;

bool IsTextAligned(SourceRun from, DestinationRun to) {
    const auto misalignment = reinterpret_cast<std::uintptr_t>(from.first) | from.stride |
                              reinterpret_cast<std::uintptr_t>(to.first) | to.stride;
    return misalignment % alignof(String) == 0;
}

// (a + b) modulo m, for a and b below m, without overflow.
std::uint64_t AddModulo(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
    return a >= m - b ? a - (m - b) : a + b;
}

// Where the two runs overlap, each text of one must be a text of the other or lie clear of them
// all: assigning to bytes that start inside a text would free whatever they hold. Two texts lie
// apart by the distance of the runs' first texts, plus fewer texts than an element holds either
// way, plus a multiple of the strides' greatest common divisor; modulo that divisor, each such
// distance must be 0 or at least a text away from 0 on both sides.
bool TextsCoincideOrLieApart(SourceRun from, DestinationRun to, std::uint64_t components) {
    constexpr std::uint64_t kText = sizeof(String);
    if (!Overlap(from, to)) {
        return true;
    }
    const std::uint64_t lattice = std::gcd(from.stride, to.stride);
    if (lattice < kText) {
        return false;
    }
    const std::uint64_t apart =
        from.Begin() >= to.Begin() ? from.Begin() - to.Begin() : to.Begin() - from.Begin();
    const std::uint64_t textStep = kText % lattice;
    std::uint64_t distance = AddModulo(
        apart % lattice, (lattice - (components - 1) * kText % lattice) % lattice, lattice);
    for (std::uint64_t text = 0; text < 2 * components - 1; ++text) {
        if (distance != 0 && (distance < kText || lattice - distance < kText)) {
            return false;
        }
        distance = AddModulo(distance, textStep, lattice);
    }
    return true;
}

const String* TextsAt(const unsigned char* element) {
    return reinterpret_cast<const String*>(element);
}

String* TextsAt(unsigned char* element) {
    return reinterpret_cast<String*>(element);
}

// Assigns `texts` texts as memmove moves bytes: from the back when the destination starts inside
// the source.
void MoveTexts(const String* source, String* destination, std::uint64_t texts) {
    if (destination != source &&
        detail::RangeContains(source, texts * sizeof(String), destination)) {
        std::copy_backward(source, source + texts, destination + texts);
    } else {
        std::copy(source, source + texts, destination);
    }
}

void AssignTexts(std::uint64_t count, std::uint64_t components, SourceRun from, DestinationRun to,
                 bool packed) {
    if (packed) {
        MoveTexts(TextsAt(from.first), TextsAt(to.first), count * components);
        return;
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        MoveTexts(TextsAt(from[i]), TextsAt(to[i]), components);
    }
}

std::uint64_t CopyTexts(std::uint64_t count, std::uint64_t components, SourceRun from,
                        DestinationRun to, bool packed) {
    // Texts are objects: one lying across an alignment boundary, or half over another, cannot be
    // used at all.
    if (!IsTextAligned(from, to) || !TextsCoincideOrLieApart(from, to, components)) {
        return 0;
    }
    try {
        AssignTexts(count, components, from, to, packed);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return count;
}

std::uint64_t CopyUnconverted(std::uint64_t count, const TypeInfo& type, SourceRun from,
                              DestinationRun to, bool packed) {
    if (type.IsString()) {
        return CopyTexts(count, type.GetNumComponents(), from, to, packed);
    }
    const std::uint64_t size = type.GetByteSize();
    if (packed) {
        std::memmove(to.first, from.first, count * size);
    } else if (Overlap(from, to)) {
        MoveEach(count, from, to, size);
    } else {
        SelectStridedCopy(size, CommonElementSizes{})(count, from, to, size);
    }
    return count;
}

std::uint64_t CopyThroughCodec(std::uint64_t count, const TypeInfo& sourceType, SourceRun from,
                               const TypeInfo& destinationType, DestinationRun to, bool encode,
                               IfcCodec& codec) {
    const TypeInfo clientType = codec.GetClientTypeInfo();
    const TypeInfo storageType = codec.GetStorageTypeInfo();
    const TypeInfo& expectedSource = encode ? clientType : storageType;
    const TypeInfo& expectedDestination = encode ? storageType : clientType;
    if (sourceType != expectedSource || destinationType != expectedDestination) {
        return 0;
    }
    // The library's own codec converts whole runs inline: the same results without a virtual
    // call per element.
    if (CodecNormal16* normals = CodecNormal16::AsBuiltIn(&codec)) {
        if (encode) {
            normals->EncodeRun(count, from.first, from.stride, to.first, to.stride);
        } else {
            normals->DecodeRun(count, from.first, from.stride, to.first, to.stride);
        }
        return count;
    }
    if (encode) {
        for (std::uint64_t i = 0; i < count; ++i) {
            codec.Encode(from[i], to[i]);
        }
    } else {
        for (std::uint64_t i = 0; i < count; ++i) {
            codec.Decode(from[i], to[i]);
        }
    }
    return count;
}

}  // namespace

std::uint64_t CopyElements(std::uint64_t count, const TypeInfo& sourceType, const void* source,
                           std::uint64_t sourceStride, const TypeInfo& destinationType,
                           void* destination, std::uint64_t destinationStride, bool encode,
                           IfcCodec* codec) {
    SourceRun from;
    DestinationRun to;
    if (destination == nullptr || source == nullptr || count == 0 || !sourceType.IsValid() ||
        !destinationType.IsValid() ||
        !MakeRun(source, sourceStride, sourceType.GetByteSize(), count, from) ||
        !MakeRun(destination, destinationStride, destinationType.GetByteSize(), count, to)) {
        return 0;
    }
    if (codec != nullptr) {
        return CopyThroughCodec(count, sourceType, from, destinationType, to, encode, *codec);
    }
    if (sourceType != destinationType) {
        return 0;
    }
    const bool packed = sourceStride == 0 && destinationStride == 0;
    return CopyUnconverted(count, sourceType, from, to, packed);
}

}  // namespace Qel::Tessik
