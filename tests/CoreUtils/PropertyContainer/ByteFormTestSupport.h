/*
 * Converts between byte vectors, u8 arrays and serialized containers, so tests can write and
 * compare serialized forms as plain byte lists.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Qel/Array.h"
#include "Qel/PropertyContainer.h"

namespace Qel::Testing {

using Bytes = std::vector<std::uint8_t>;

inline TypeInfo ByteElement() {
    return TypeInfo::Make<std::uint8_t>(1, 1);
}

// An owned array of u8 elements holding exactly these bytes.
inline Array ArrayOf(const Bytes& bytes) {
    Array array;
    // An empty list still asks for one element, so that there is a buffer; SetSize then sets the
    // real size, 0.
    void* data = array.SetCapacity(ByteElement(), bytes.empty() ? 1 : bytes.size(), 0);
    EXPECT_NE(data, nullptr);
    if (data != nullptr && !bytes.empty()) {
        std::memcpy(data, bytes.data(), bytes.size());
    }
    EXPECT_TRUE(array.SetSize(bytes.size()).IsOk());
    return array;
}

inline Bytes BytesOf(const Array& array) {
    const auto* first = static_cast<const std::uint8_t*>(array.GetDataPtr());
    // Without a data pointer the result is empty, and no range is built from null.
    return first == nullptr ? Bytes{} : Bytes(first, first + array.GetSize());
}

inline Bytes FormOf(const PropertyContainer& container) {
    Array array;
    EXPECT_TRUE(container.Serialize(array).IsOk());
    return BytesOf(array);
}

// Appends a 16-bit little-endian field.
inline void AppendShort(Bytes& bytes, std::uint16_t value) {
    // 0x1234 is stored as 34 12.
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace Qel::Testing
