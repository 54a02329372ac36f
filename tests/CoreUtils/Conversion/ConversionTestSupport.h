#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "Conversion/TypeDispatch.h"
#include "Qel/TypeInfo.h"

namespace Qel::Testing {

// Every value of every scalar type is exact in the x87 long double, which makes it the common
// currency of the conversion tables.
using Wide = long double;

// The names of results' function texts, written out independently of the library's own table.
inline const char* FunctionTypeName(TypeIdEnum id) {
    static const char* const kNames[] = {
        "class Qel::String", "bool", "unsigned char",    "signed char", "unsigned short", "short",
        "unsigned int",      "int",  "unsigned __int64", "__int64",     "float",          "double"};
    return kNames[static_cast<int>(id)];
}

inline std::string PairFunction(TypeIdEnum from, TypeIdEnum to) {
    return std::string("Qel::CastHelper<") + FunctionTypeName(from) + "," + FunctionTypeName(to) +
           ">::Copy";
}

// A buffer of components of one scalar type, aligned for all of them.
class Components {
public:
    Components(TypeIdEnum id_, std::size_t count, unsigned char fill = 0xAB)
        : id(id_), storage(count + 1) {
        std::memset(storage.data(), fill, storage.size() * sizeof(std::uint64_t));
    }
    Components(TypeIdEnum id_, const std::vector<Wide>& values) : Components(id_, values.size()) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            Store(i, values[i]);
        }
    }

    void* Data() { return storage.data(); }
    const void* Data() const { return storage.data(); }
    std::vector<unsigned char> Bytes() const {
        const auto* first = reinterpret_cast<const unsigned char*>(storage.data());
        return {first, first + storage.size() * sizeof(std::uint64_t)};
    }

    void Store(std::size_t index, Wide value) {
        Visit([&](auto* typed) {
            using T = std::remove_pointer_t<decltype(typed)>;
            typed[index] = static_cast<T>(value);
        });
    }
    Wide Load(std::size_t index) const {
        Wide value = 0;
        const_cast<Components*>(this)->Visit([&](auto* typed) {
            using T = std::remove_pointer_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, bool>) {
                value = reinterpret_cast<const unsigned char*>(typed)[index];
            } else {
                value = typed[index];
            }
        });
        return value;
    }

private:
    template <typename F>
    void Visit(F&& f) {
        detail::VisitTypeId(
            id,
            [&](auto tag) {
                using T = typename decltype(tag)::type;
                if constexpr (!std::is_same_v<T, String>) {
                    f(reinterpret_cast<T*>(storage.data()));
                }
            },
            [] {});
    }

    TypeIdEnum id;
    std::vector<std::uint64_t> storage;
};

// Equal values, or both NaN.
inline bool SameValue(Wide left, Wide right) {
    return (std::isnan(left) && std::isnan(right)) || left == right;
}

}  // namespace Qel::Testing
