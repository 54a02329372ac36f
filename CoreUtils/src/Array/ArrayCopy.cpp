#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

#include "Array/ArrayImpl.h"
#include "Qel/detail/ByteRanges.h"
#include "Qel/detail/IndexList.h"

namespace Qel {
namespace {

constexpr const char* kCopyFunction = "Qel::Array::Impl::Copy";
constexpr const char* kCopyStringFunction = "Qel::Array::Impl::CopyString";
constexpr const char* kCopyWithSelectionFunction = "Qel::Array::Impl::CopyWithSelection";
constexpr const char* kCopyToFunction = "Qel::Array::CopyTo";

constexpr const char* kNoData = "No data in current array.";
constexpr const char* kCannotResize = "Unable to change Array size during copy.";
constexpr const char* kInvalidSelection = "Invalid selection.";
constexpr const char* kInvalidInput = "Invalid input data.";
constexpr const char* kInvalidRange = "Invalid range specified.";

// The elements of a selection, read through its own stride.
struct SelectionView {
    const std::uint8_t* data = nullptr;
    std::uint64_t stride = 0;
    std::uint64_t size = 0;

    bool IsSetAt(std::uint64_t i) const { return data[i * stride] != 0; }
    std::uint32_t IndexAt(std::uint64_t i) const { return detail::IndexAt(data + i * stride); }
};

bool ViewAs(const Array::Impl& selection, const TypeInfo& type, SelectionView& view) {
    view.data = static_cast<const std::uint8_t*>(selection.GetTypedData(type, view.stride));
    view.size = selection.size;
    return view.data != nullptr;
}

bool ViewAsMask(const Array::Impl& selection, SelectionView& view) {
    return ViewAs(selection, TypeInfo::Make<bool>(1, 1), view);
}

bool ViewAsIndexList(const Array::Impl& selection, SelectionView& view) {
    return ViewAs(selection, TypeInfo::Make<std::uint32_t>(1, 1), view);
}

bool AllIndicesBelow(const SelectionView& indices, std::uint64_t limit) {
    return detail::AllIndicesBelow(indices.data, indices.stride, indices.size, limit);
}

std::uint64_t CountSet(const SelectionView& mask) {
    std::uint64_t count = 0;
    for (std::uint64_t i = 0; i < mask.size; ++i) {
        count += mask.IsSetAt(i) ? 1 : 0;
    }
    return count;
}

// The bytes that count elements of an array take, from its first element to its last one.
std::uint64_t SpanBytes(const Array::Impl& array, std::uint64_t count) {
    return (count - 1) * array.stride + array.elementType.GetByteSize();
}

// Whether count elements of one array share any byte with count elements of the other.
bool SpansOverlap(const Array::Impl& one, const Array::Impl& other, std::uint64_t count) {
    return detail::RangesOverlap(one.data, SpanBytes(one, count), other.data,
                                 SpanBytes(other, count));
}

// A run of elements to read: the first one and the bytes from one to the next.
struct ElementRun {
    const std::uint8_t* first;
    std::uint64_t stride;
};

// The elements in use, packed into storage of the caller's.
ElementRun Gather(const Array::Impl& array, std::vector<std::uint8_t>& storage) {
    const std::uint64_t elementSize = array.elementType.GetByteSize();
    storage.resize(array.size * elementSize);
    const auto* data = static_cast<const std::uint8_t*>(array.data);
    for (std::uint64_t i = 0; i < array.size; ++i) {
        std::memcpy(storage.data() + i * elementSize, data + i * array.stride, elementSize);
    }
    return {storage.data(), elementSize};
}

// Whether giving the destination capacity for the source's elements may free the block they lie
// in: the block does not fit them, and the destination is its last holder.
bool CapacityStepFrees(const Array::Impl& destination, const Array::Impl& source) {
    return !destination.KeepsBlockFor(source.elementType, source.size) &&
           destination.ReleaseFrees(source.data, SpanBytes(source, source.size));
}

// The destination's elements in use, read from the run: one block when both are packed, else
// element by element, each stepped by its own stride.
void WriteElements(const ElementRun& from, Array::Impl& destination) {
    const std::uint64_t elementSize = destination.elementType.GetByteSize();
    auto* to = static_cast<std::uint8_t*>(destination.data);
    if (from.stride == elementSize && destination.stride == elementSize) {
        std::memmove(to, from.first, destination.size * elementSize);
        return;
    }
    for (std::uint64_t i = 0; i < destination.size; ++i) {
        std::memcpy(to + i * destination.stride, from.first + i * from.stride, elementSize);
    }
}

}  // namespace

Status Array::Impl::Copy(const Impl& source, Impl& destination, const Impl& selection) {
    if (!source.HasStorage() || source.size == 0) {
        return QEL_FAILURE(kNoData, kCopyFunction);
    }
    if (source.elementType.IsString()) {
        return CopyString(source, destination, selection);
    }
    if (selection.size != 0) {
        return CopyWithSelection(source, destination, selection);
    }
    // A source that borrows the destination's own block (a view of it as more elements) is read
    // in full first when the capacity step may free that block: afterwards it cannot be read.
    const bool readFirst = CapacityStepFrees(destination, source);
    std::vector<std::uint8_t> gathered;
    ElementRun from =
        readFirst ? Gather(source, gathered)
                  : ElementRun{static_cast<const std::uint8_t*>(source.data), source.stride};
    if (destination.ReserveForWrite(source.elementType, source.size) == nullptr) {
        return QEL_FAILURE(kCannotResize, kCopyFunction);
    }
    destination.size = source.size;
    if (!readFirst) {
        if (destination.data == source.data && destination.stride == source.stride) {
            return QEL_SUCCESS(kCopyFunction);  // the same storage: nothing to move
        }
        const std::uint64_t elementSize = source.elementType.GetByteSize();
        const bool bothPacked = source.stride == elementSize && destination.stride == elementSize;
        // Overlapping storage of another layout (two borrowed views of one buffer, say) is read
        // in full first too: element by element, a wider destination overwrites elements not yet
        // read. Packed runs move as one block, which copes with the overlap.
        if (!bothPacked && SpansOverlap(source, destination, source.size)) {
            from = Gather(source, gathered);
        }
    }
    WriteElements(from, destination);
    return QEL_SUCCESS(kCopyFunction);
}

Status Array::Impl::CopyString(const Impl& source, Impl& destination, const Impl& selection) {
    SelectionView indices;
    std::uint64_t count = source.size;
    if (selection.size != 0 && selection.HasStorage()) {
        // Only an index list can be read; a mask would be read past its end.
        if (!ViewAsIndexList(selection, indices)) {
            return QEL_STATUS(Status::kFailure, nullptr, kCopyStringFunction);
        }
        if (!AllIndicesBelow(indices, source.size)) {
            return QEL_FAILURE(kInvalidInput, kCopyStringFunction);
        }
        count = indices.size;
    }
    // Gathered first, so that a copy onto shared storage never reads what it overwrote.
    std::vector<String> gathered;
    gathered.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        gathered.push_back(*source.StringAt(indices.data != nullptr ? indices.IndexAt(i) : i));
    }
    if (destination.ReserveForWrite(source.elementType, count) == nullptr) {
        return QEL_FAILURE(kCannotResize, kCopyStringFunction);
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        *destination.StringAt(i) = gathered[i];
    }
    return destination.SetSize(count);
}

Status Array::Impl::CopyWithSelection(const Impl& source, Impl& destination,
                                      const Impl& selection) {
    SelectionView view;
    const bool isMask = ViewAsMask(selection, view);
    if (!isMask && !ViewAsIndexList(selection, view)) {
        return QEL_STATUS(Status::kFailure, nullptr, kCopyWithSelectionFunction);
    }
    if (isMask && view.size != source.size) {
        return QEL_FAILURE(kInvalidSelection, kCopyWithSelectionFunction);
    }
    const std::uint64_t count = isMask ? CountSet(view) : view.size;
    if (isMask && count == 0) {
        return destination.SetSize(0);
    }
    if (count > source.size || !source.HasStorage() ||
        (!isMask && !AllIndicesBelow(view, source.size))) {
        return QEL_FAILURE(kInvalidInput, kCopyWithSelectionFunction);
    }
    // Gathered first, so that a copy onto the source (or storage shared with it) never reads
    // an element it has already overwritten.
    const std::uint64_t elementSize = source.elementType.GetByteSize();
    std::vector<std::uint8_t> gathered(count * elementSize);
    std::uint8_t* next = gathered.data();
    for (std::uint64_t i = 0; i < (isMask ? source.size : count); ++i) {
        if (!isMask || view.IsSetAt(i)) {
            std::memcpy(next, source.ElementAt(isMask ? i : view.IndexAt(i)), elementSize);
            next += elementSize;
        }
    }
    if (destination.ReserveForWrite(source.elementType, count) == nullptr) {
        return QEL_FAILURE(kCannotResize, kCopyWithSelectionFunction);
    }
    std::memcpy(destination.data, gathered.data(), gathered.size());
    // The elements lie packed now, also in a reused buffer that had a wider stride.
    destination.stride = elementSize;
    return destination.SetSize(count);
}

Status Array::CopyTo(std::uint64_t first, std::uint64_t last, void* buffer) const {
    if (last < first || last > impl->size) {
        return QEL_FAILURE(kInvalidRange, kCopyToFunction);
    }
    // The range becomes a list of u32 indices, which cannot reach further.
    if (last > std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1) {
        return QEL_FAILURE(kInvalidRange, kCopyToFunction);
    }
    std::vector<std::uint32_t> indices(last - first);
    std::iota(indices.begin(), indices.end(), static_cast<std::uint32_t>(first));
    Array indexList;
    Status status = indexList.SetCapacityExternal(TypeInfo::Make<std::uint32_t>(1, 1),
                                                  indices.size(), indices.data(), 0);
    if (!status.IsOk()) {
        return status;
    }
    Array destination;
    status = destination.SetCapacityExternal(impl->elementType, last - first, buffer,
                                             Impl::ElementSize(impl->elementType));
    if (!status.IsOk()) {
        return status;
    }
    return Impl::Copy(*impl, *destination.impl, *indexList.impl);
}

}  // namespace Qel
