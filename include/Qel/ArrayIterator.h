#pragma once

#include <cstdint>
#include <iterator>

#include "Qel/Array.h"
#include "Qel/detail/IndexList.h"

namespace Qel {

// Walks the elements of an array as T, directly or through a selection of u32 indices. It
// borrows the array's storage: the array must keep it while the iterator is used. An iterator
// that cannot walk (no elements, T not the element type, an index past the span) is empty.
template <typename T>
class Array::Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    Iterator() = default;
    // The span is the array's size or, with wholeCapacityWhenEmpty and size 0, its capacity.
    Iterator(const Array& array, const Array& selection, bool wholeCapacityWhenEmpty) {
        const std::uint64_t span =
            array.GetSize() == 0 && wholeCapacityWhenEmpty ? array.GetCapacity() : array.GetSize();
        std::uint64_t elementStride = 0;
        void* elements =
            span != 0 ? array.GetDataPtr(ArrayElementType<T>::Get(), elementStride) : nullptr;
        if (elements == nullptr) {
            return;
        }
        if (selection.GetSize() == 0 || selection.GetDataPtr() == nullptr) {
            cursor = static_cast<std::uint8_t*>(elements);
            step = elementStride;
            count = span;
            return;
        }
        std::uint64_t indexStep = 0;
        auto* indices = static_cast<std::uint8_t*>(
            selection.GetDataPtr(TypeInfo::Make<std::uint32_t>(1, 1), indexStep));
        if (indices != nullptr &&
            detail::AllIndicesBelow(indices, indexStep, selection.GetSize(), span)) {
            base = static_cast<std::uint8_t*>(elements);
            cursor = indices;
            step = indexStep;
            indexStride = elementStride;
            count = selection.GetSize();
        }
    }

    static Iterator End(const Array& array, const Array& selection, bool wholeCapacityWhenEmpty) {
        Iterator end(array, selection, wholeCapacityWhenEmpty);
        end.cursor += end.count * end.step;
        return end;
    }

    T& operator*() const { return *Current(); }
    T* operator->() const { return Current(); }
    Iterator& operator++() {
        cursor += step;
        return *this;
    }
    Iterator operator++(int) {
        Iterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const Iterator& other) const { return cursor == other.cursor; }
    bool operator!=(const Iterator& other) const { return cursor != other.cursor; }

private:
    T* Current() const {
        std::uint8_t* element =
            indexStride != 0 ? base + std::uint64_t{detail::IndexAt(cursor)} * indexStride : cursor;
        return reinterpret_cast<T*>(element);
    }

    std::uint8_t* base = nullptr;
    std::uint8_t* cursor = nullptr;
    std::uint64_t step = 1;
    std::uint64_t indexStride = 0;
    std::uint64_t count = 0;
};

template <typename T>
Array::Iterator<T> Array::Begin(const Array& selection) const {
    return Iterator<T>(*this, selection, true);
}

template <typename T>
Array::Iterator<T> Array::End(const Array& selection) const {
    return Iterator<T>::End(*this, selection, true);
}

template <typename T>
Array::Iterator<T> Array::BeginUsed(const Array& selection) const {
    return Iterator<T>(*this, selection, false);
}

template <typename T>
Array::Iterator<T> Array::EndUsed(const Array& selection) const {
    return Iterator<T>::End(*this, selection, false);
}

}  // namespace Qel
