#pragma once

#include <cstdint>
#include <type_traits>

#include "Qel/String.h"

namespace Qel {

// The scalar type of a component. The ids are persistent: they are stored in serialised
// containers, and their names appear in data map spec strings.
enum class TypeIdEnum : std::int32_t {
    Invalid = -1,
    String = 0,
    Bool,
    UInt8,
    Int8,
    UInt16,
    Int16,
    UInt32,
    Int32,
    UInt64,
    Int64,
    Float32,
    Float64,
};

constexpr int kNumTypeIds = 12;

// The id of each of the twelve component types; other types have none.
template <typename T>
struct TypeIdOf;
template <>
struct TypeIdOf<String> : std::integral_constant<TypeIdEnum, TypeIdEnum::String> {};
template <>
struct TypeIdOf<bool> : std::integral_constant<TypeIdEnum, TypeIdEnum::Bool> {};
template <>
struct TypeIdOf<std::uint8_t> : std::integral_constant<TypeIdEnum, TypeIdEnum::UInt8> {};
template <>
struct TypeIdOf<std::int8_t> : std::integral_constant<TypeIdEnum, TypeIdEnum::Int8> {};
template <>
struct TypeIdOf<std::uint16_t> : std::integral_constant<TypeIdEnum, TypeIdEnum::UInt16> {};
template <>
struct TypeIdOf<std::int16_t> : std::integral_constant<TypeIdEnum, TypeIdEnum::Int16> {};
template <>
struct TypeIdOf<std::uint32_t> : std::integral_constant<TypeIdEnum, TypeIdEnum::UInt32> {};
template <>
struct TypeIdOf<std::int32_t> : std::integral_constant<TypeIdEnum, TypeIdEnum::Int32> {};
template <>
struct TypeIdOf<std::uint64_t> : std::integral_constant<TypeIdEnum, TypeIdEnum::UInt64> {};
template <>
struct TypeIdOf<std::int64_t> : std::integral_constant<TypeIdEnum, TypeIdEnum::Int64> {};
template <>
struct TypeIdOf<float> : std::integral_constant<TypeIdEnum, TypeIdEnum::Float32> {};
template <>
struct TypeIdOf<double> : std::integral_constant<TypeIdEnum, TypeIdEnum::Float64> {};

// The type of one element: a component type laid out as rows x cols. A plain value copied field
// by field; keep the fields and their order. A row vector is stored as a column (n rows, one
// column) by every constructor; only FromString can give one row and several columns.
class TypeInfo {
public:
    // The canonical invalid value: id Invalid, 0 x 0.
    TypeInfo() { Reset(); }
    // Invalid when the id is outside the twelve or rows x cols is 0.
    TypeInfo(TypeIdEnum id, std::uint8_t rows, std::uint8_t cols);

    template <typename T>
    static TypeInfo MakeStrict(std::uint8_t rows, std::uint8_t cols) {
        return TypeInfo(TypeIdOf<T>::value, rows, cols);
    }
    // A 0 dimension stands for 1, so the result is always valid: (0, 0) is a scalar.
    template <typename T>
    static TypeInfo Make(std::uint8_t rows, std::uint8_t cols) {
        return TypeInfo(TypeIdOf<T>::value, rows == 0 ? 1 : rows, cols == 0 ? 1 : cols);
    }

    void Reset();

    TypeIdEnum GetTypeId() const { return typeId; }
    std::uint8_t GetNumRows() const { return rows; }
    std::uint8_t GetNumCols() const { return cols; }
    std::uint64_t GetComponentSize() const;
    std::uint64_t GetNumComponents() const { return std::uint64_t{rows} * cols; }
    std::uint64_t GetByteSize() const { return GetComponentSize() * GetNumComponents(); }
    bool IsValid() const;
    bool IsString() const { return typeId == TypeIdEnum::String; }

    bool operator==(const TypeInfo& other) const {
        return typeId == other.typeId && rows == other.rows && cols == other.cols;
    }
    bool operator!=(const TypeInfo& other) const { return !(*this == other); }

    // "name[:rows][:cols]", e.g. "f64:3:3". Written into this object; valid until the next call.
    const char* ToString() const;
    // Reads a text form; a missing dimension is 1. Dimensions are not checked: test IsValid.
    bool FromString(const char* text);

    static TypeIdEnum GetTypeIdFromName(const char* name);
    static bool IsCastable(const TypeInfo& from, const TypeInfo& to);

private:
    bool ReadTextForm(const char* source);

    TypeIdEnum typeId;
    std::uint8_t rows;
    std::uint8_t cols;
    mutable char text[18];
};

// The text name of a type id ("BAD" for ids outside the twelve).
const char* GetTypeName(TypeIdEnum id);

}  // namespace Qel
