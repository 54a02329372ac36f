#pragma once

#include <cstdint>

#include "Qel/String.h"
#include "Qel/TypeInfo.h"

namespace Qel::detail {

template <typename T>
struct TypeTag {
    using type = T;
};

// Calls visit with the TypeTag of the component type that id names, or fallback() for an id
// outside the twelve.
template <typename Visitor, typename Fallback>
auto VisitTypeId(TypeIdEnum id, Visitor&& visit, Fallback&& fallback) {
    switch (id) {
        case TypeIdEnum::String:
            return visit(TypeTag<String>{});
        case TypeIdEnum::Bool:
            return visit(TypeTag<bool>{});
        case TypeIdEnum::UInt8:
            return visit(TypeTag<std::uint8_t>{});
        case TypeIdEnum::Int8:
            return visit(TypeTag<std::int8_t>{});
        case TypeIdEnum::UInt16:
            return visit(TypeTag<std::uint16_t>{});
        case TypeIdEnum::Int16:
            return visit(TypeTag<std::int16_t>{});
        case TypeIdEnum::UInt32:
            return visit(TypeTag<std::uint32_t>{});
        case TypeIdEnum::Int32:
            return visit(TypeTag<std::int32_t>{});
        case TypeIdEnum::UInt64:
            return visit(TypeTag<std::uint64_t>{});
        case TypeIdEnum::Int64:
            return visit(TypeTag<std::int64_t>{});
        case TypeIdEnum::Float32:
            return visit(TypeTag<float>{});
        case TypeIdEnum::Float64:
            return visit(TypeTag<double>{});
        default:
            return fallback();
    }
}

}  // namespace Qel::detail
