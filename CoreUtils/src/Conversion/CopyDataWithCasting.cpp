#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "Conversion/ComponentText.h"
#include "Conversion/TypeDispatch.h"
#include "Qel/CastHelper.h"
#include "Qel/DataEntry.h"
#include "Qel/detail/ByteRanges.h"

namespace Qel {
namespace {

constexpr const char* kFunction = "Qel::DataEntry::CopyDataWithCasting";

// Reads a decimal integer the way "%d" does (leading whitespace, an optional sign, digits). A
// number that does not fit 32 bits is not read at all, so its text names no dimensions.
bool ReadDimension(const char*& cursor, std::int32_t& value) {
    while (detail::IsWhitespace(*cursor)) {
        ++cursor;
    }
    const bool negative = *cursor == '-';
    if (*cursor == '-' || *cursor == '+') {
        ++cursor;
    }
    if (*cursor < '0' || *cursor > '9') {
        return false;
    }
    std::int64_t magnitude = 0;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; *cursor >= '0' && *cursor <= '9'; ++cursor) {
        magnitude = magnitude * 10 + (*cursor - '0');
        if (magnitude > kLimit) {
            return false;
        }
    }
    if (!negative && magnitude == kLimit) {
        return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

struct Dimensions {
    std::int32_t rows;
    std::int32_t cols;
};

// The bytes an element occupies in a caller's buffer: a text element is one String object,
// whatever its dimensions.
std::uint64_t BufferSize(const TypeInfo& type) {
    return type.IsString() ? sizeof(String) : type.GetByteSize();
}

// Whether writing the destination could change the source: the two share bytes, or the source
// lies in a text destination's characters (its own text handed back as components), which the
// prefix written first overwrites, or frees when it does not fit.
bool WritingChangesSource(const TypeInfo& srcType, const void* src, const TypeInfo& dstType,
                          const void* dst) {
    const std::uint64_t sourceSize = BufferSize(srcType);
    if (detail::RangesOverlap(src, sourceSize, dst, BufferSize(dstType))) {
        return true;
    }
    if (!dstType.IsString()) {
        return false;
    }
    const String& text = *static_cast<const String*>(dst);
    return detail::RangesOverlap(src, sourceSize, text.GetCStr(), text.GetLength() + 1);
}

// Components are handled through typed pointers, so a caller buffer that is not aligned for its
// component type (a payload inside a byte stream, say) goes through aligned storage. Texts are
// String objects, never raw bytes, and are never misaligned.
bool IsMisaligned(const TypeInfo& type, const void* buffer) {
    const std::uint64_t alignment = type.IsString() ? 1 : type.GetComponentSize();
    return alignment > 1 && reinterpret_cast<std::uintptr_t>(buffer) % alignment != 0;
}

std::unique_ptr<std::uint64_t[]> AlignedBytes(const TypeInfo& type) {
    return std::unique_ptr<std::uint64_t[]>(new std::uint64_t[(type.GetByteSize() + 7) / 8]);
}

// What the conversion reads: the caller's source, or a copy of it taken before anything is
// written when it is misaligned or shares bytes with the destination (one String given as both,
// one buffer holding both runs, or a text's own characters), so that writing never changes what
// is still to be read.
class SourceStage {
public:
    SourceStage(const TypeInfo& type, const void* source, bool sharesDestination) : data(source) {
        if (type.IsString()) {
            if (sharesDestination) {
                text = *static_cast<const String*>(source);
                data = &text;
            }
        } else if (sharesDestination || IsMisaligned(type, source)) {
            bytes = AlignedBytes(type);
            std::memcpy(bytes.get(), source, type.GetByteSize());
            data = bytes.get();
        }
    }
    const void* Get() const { return data; }

private:
    const void* data;
    String text;
    std::unique_ptr<std::uint64_t[]> bytes;
};

// Where the conversion writes: the caller's destination, or aligned storage copied out only on
// success, so that a refused conversion leaves the destination as it was.
class DestinationStage {
public:
    DestinationStage(const TypeInfo& type_, void* destination_)
        : type(type_), destination(destination_) {
        if (IsMisaligned(type, destination)) {
            bytes = AlignedBytes(type);
        }
    }
    void* Get() const { return bytes != nullptr ? bytes.get() : destination; }
    void CommitIf(const Status& result) const {
        if (result.IsOk() && bytes != nullptr) {
            std::memcpy(destination, bytes.get(), type.GetByteSize());
        }
    }

private:
    const TypeInfo& type;
    void* destination;
    std::unique_ptr<std::uint64_t[]> bytes;
};

Status Dispatch(const TypeInfo& srcType, const void* src, const TypeInfo& dstType, void* dst,
                std::uint64_t count) {
    return detail::VisitTypeId(
        srcType.GetTypeId(),
        [&](auto fromTag) {
            using From = typename decltype(fromTag)::type;
            return CastCopyTemplate(static_cast<const From*>(src), dstType, dst, count);
        },
        [] { return QEL_CONVERSION_FAILURE(nullptr, kFunction); });
}

}  // namespace

bool DataEntry::GetStringDimensions(const String& text, std::int32_t& rows, std::int32_t& cols) {
    const char* cursor = text.GetCStr();
    if (*cursor != '[') {
        rows = 1;
        cols = 1;
        return true;
    }
    ++cursor;
    if (!ReadDimension(cursor, rows) || *cursor != ',') {
        return false;
    }
    ++cursor;
    return ReadDimension(cursor, cols);
}

Status DataEntry::CopyDataWithCasting(const TypeInfo& srcType, const void* src,
                                      const TypeInfo& dstType, void* dst) {
    if (static_cast<std::uint32_t>(srcType.GetTypeId()) >= kNumTypeIds) {
        return QEL_CONVERSION_FAILURE(nullptr, kFunction);
    }
    Dimensions dimensions{srcType.GetNumRows(), srcType.GetNumCols()};
    if (srcType.IsString()) {
        const String& text = *static_cast<const String*>(src);
        if (!GetStringDimensions(text, dimensions.rows, dimensions.cols)) {
            const std::string message =
                std::string("Could not parse string dimensions from ") + text.GetCStr();
            return QEL_CONVERSION_FAILURE(message.c_str(), kFunction);
        }
    }
    // Taken before the destination is written: the prefix below may overwrite the source.
    const SourceStage source(srcType, src, WritingChangesSource(srcType, src, dstType, dst));
    if (dstType.IsString()) {
        char prefix[32];
        std::snprintf(prefix, sizeof(prefix), "[%d,%d]", dimensions.rows, dimensions.cols);
        *static_cast<String*>(dst) = prefix;
    } else if (dimensions.rows != dstType.GetNumRows() || dimensions.cols != dstType.GetNumCols()) {
        return QEL_CONVERSION_FAILURE(nullptr, kFunction);
    }
    // A text copied to text does not use the count, and its dimensions may be negative.
    const std::uint64_t count =
        dimensions.rows > 0 && dimensions.cols > 0
            ? std::uint64_t(dimensions.rows) * std::uint64_t(dimensions.cols)
            : 0;
    const DestinationStage destination(dstType, dst);
    const Status result = Dispatch(srcType, source.Get(), dstType, destination.Get(), count);
    destination.CommitIf(result);
    return result;
}

}  // namespace Qel
