/*
 * Builds small arrays with known contents and reads them back as plain vectors, so that a test can
 * compare whole contents at once. MakeArray and MakeMask reserve, write the elements and then call
 * SetSize, in that order, because reserving leaves the size at 0. ValuesOf and TextsOf go the
 * other way and stop at the elements in use.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Qel/Array.h"

namespace Qel::Testing {

inline TypeInfo U8() {
    return TypeInfo::Make<std::uint8_t>(1, 1);
}
inline TypeInfo U16() {
    return TypeInfo::Make<std::uint16_t>(1, 1);
}
inline TypeInfo U32() {
    return TypeInfo::Make<std::uint32_t>(1, 1);
}
inline TypeInfo Str() {
    return TypeInfo::Make<String>(1, 1);
}

// An owned array holding the values, one element each.
template <typename T>
Array MakeArray(const std::vector<T>& values) {
    Array array;
    void* data = array.SetCapacity(TypeInfo::Make<T>(1, 1), values.size(), 0);
    EXPECT_NE(data, nullptr);
    for (std::size_t i = 0; i < values.size(); ++i) {
        static_cast<T*>(data)[i] = values[i];
    }
    EXPECT_TRUE(array.SetSize(values.size()).IsOk());
    return array;
}

// A vector of bool packs its bits, so each one is unpacked into a bool element of its own.
inline Array MakeMask(const std::vector<bool>& bits) {
    Array mask;
    auto* data = static_cast<bool*>(mask.SetCapacity(TypeInfo::Make<bool>(1, 1), bits.size(), 0));
    for (std::size_t i = 0; i < bits.size(); ++i) {
        data[i] = bits[i];
    }
    EXPECT_TRUE(mask.SetSize(bits.size()).IsOk());
    return mask;
}

// The elements in use, read through the array's stride.
template <typename T>
std::vector<T> ValuesOf(const Array& array) {
    std::uint64_t stride = 0;
    T* data = nullptr;
    std::vector<T> values;
    // If T does not match the element type the result is empty, the same as for an array with no
    // elements.
    if (!array.GetDataPtr(data, stride)) {
        return values;
    }
    for (std::uint64_t i = 0; i < array.GetSize(); ++i) {
        T value;
        // Copying bytes needs no alignment for T but does need a trivially copyable type.
        std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(data) + i * stride, sizeof value);
        values.push_back(value);
    }
    return values;
}

// A String cannot be copied bytewise as in ValuesOf, so each text is taken through GetCStr.
inline std::vector<std::string> TextsOf(const Array& array) {
    std::uint64_t stride = 0;
    String* data = nullptr;
    std::vector<std::string> texts;
    if (array.GetDataPtr(data, stride)) {
        for (std::uint64_t i = 0; i < array.GetSize(); ++i) {
            texts.emplace_back(data[i].GetCStr());
        }
    }
    return texts;
}

}  // namespace Qel::Testing
