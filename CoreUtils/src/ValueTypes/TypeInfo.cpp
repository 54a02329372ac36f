#include "Qel/TypeInfo.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace Qel {
namespace {

struct TypeRow {
    const char* name;
    std::uint64_t componentSize;
};

// Indexed by id + 1: the row of Invalid comes first.
constexpr TypeRow kTypeTable[kNumTypeIds + 1] = {
    {"BAD", 0},
    {"str", sizeof(String)},
    {"bl", sizeof(bool)},
    {"u8", 1},
    {"i8", 1},
    {"u16", 2},
    {"i16", 2},
    {"u32", 4},
    {"i32", 4},
    {"u64", 8},
    {"i64", 8},
    {"f32", 4},
    {"f64", 8},
};

bool IsKnownId(TypeIdEnum id) {
    return static_cast<std::uint32_t>(id) < static_cast<std::uint32_t>(kNumTypeIds);
}

const TypeRow& RowOf(TypeIdEnum id) {
    return kTypeTable[IsKnownId(id) ? static_cast<int>(id) + 1 : 0];
}

// A dimension is read like atoi (leading blanks, a sign, digits up to the first non-digit, so
// it stops at the next ':'), modulo 256. Summing modulo 256 gives atoi's value for every number
// atoi can hold and stays defined for longer ones.
std::uint8_t ReadDimension(const char* field) {
    while (std::isspace(static_cast<unsigned char>(*field))) {
        ++field;
    }
    const bool negative = *field == '-';
    if (*field == '-' || *field == '+') {
        ++field;
    }
    unsigned value = 0;
    for (; *field >= '0' && *field <= '9'; ++field) {
        value = (value * 10U + static_cast<unsigned>(*field - '0')) % 256U;
    }
    return static_cast<std::uint8_t>(negative ? (256U - value) % 256U : value);
}

// Castability by id pair, rows are the source: 1 castable. Every type casts to "str"; "bl" to
// every type; an integer to strictly wider integers and to both floats; "f32" to "f64".
constexpr bool kCastable[kNumTypeIds][kNumTypeIds] = {
    //   str bl u8 i8 u16 i16 u32 i32 u64 i64 f32 f64
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // str
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // bl
    {1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1},  // u8
    {1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // i8
    {1, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1},  // u16
    {1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1},  // i16
    {1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1},  // u32
    {1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1},  // i32
    {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1},  // u64
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},  // i64
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},  // f32
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},  // f64
};

}  // namespace

const char* GetTypeName(TypeIdEnum id) {
    return RowOf(id).name;
}

TypeInfo::TypeInfo(TypeIdEnum id, std::uint8_t rows_, std::uint8_t cols_) {
    Reset();
    if (!IsKnownId(id) || rows_ == 0 || cols_ == 0) {
        return;
    }
    typeId = id;
    rows = rows_ == 1 ? cols_ : rows_;
    cols = rows_ == 1 ? 1 : cols_;
}

void TypeInfo::Reset() {
    typeId = TypeIdEnum::Invalid;
    rows = 0;
    cols = 0;
    text[0] = '\0';
}

std::uint64_t TypeInfo::GetComponentSize() const {
    return RowOf(typeId).componentSize;
}

bool TypeInfo::IsValid() const {
    return IsKnownId(typeId) && rows > 0 && cols > 0;
}

const char* TypeInfo::ToString() const {
    int length = std::snprintf(text, sizeof(text), "%s", GetTypeName(typeId));
    if (rows > 1) {
        length += std::snprintf(text + length, sizeof(text) - length, ":%u", unsigned{rows});
    }
    if (cols > 1) {
        std::snprintf(text + length, sizeof(text) - length, ":%u", unsigned{cols});
    }
    return text;
}

bool TypeInfo::FromString(const char* source) {
    // The text may be this TypeInfo's own ToString buffer, which Reset clears: read it into a
    // separate value first.
    TypeInfo parsed;
    const bool read = parsed.ReadTextForm(source);
    *this = parsed;
    return read;
}

// Reads into a TypeInfo that has just been reset.
bool TypeInfo::ReadTextForm(const char* source) {
    if (source == nullptr || source[0] == '\0' || source[1] == '\0') {
        return false;
    }
    // No name is as long as the buffer, so the search for its end stops there.
    char name[sizeof(text)] = {};
    const std::size_t scanned = strnlen(source, sizeof(name));
    const auto* nameEnd = static_cast<const char*>(std::memchr(source, ':', scanned));
    const std::size_t nameLength = nameEnd != nullptr ? nameEnd - source : scanned;
    if (nameLength < sizeof(name)) {
        std::memcpy(name, source, nameLength);
    }
    const TypeIdEnum id = GetTypeIdFromName(name);
    if (id == TypeIdEnum::Invalid) {
        return false;
    }
    typeId = id;
    rows = 1;
    cols = 1;
    if (nameEnd == nullptr) {
        return true;
    }
    const char* rowField = nameEnd + 1;
    rows = ReadDimension(rowField);
    const char* colSeparator = std::strchr(rowField, ':');
    if (colSeparator != nullptr) {
        cols = ReadDimension(colSeparator + 1);
    }
    return true;
}

TypeIdEnum TypeInfo::GetTypeIdFromName(const char* name) {
    if (name == nullptr || std::strlen(name) < 2) {
        return TypeIdEnum::Invalid;
    }
    for (int id = 0; id < kNumTypeIds; ++id) {
        if (std::strcmp(name, kTypeTable[id + 1].name) == 0) {
            return static_cast<TypeIdEnum>(id);
        }
    }
    return TypeIdEnum::Invalid;
}

bool TypeInfo::IsCastable(const TypeInfo& from, const TypeInfo& to) {
    if (!from.IsValid() || !to.IsValid()) {
        return false;
    }
    if (!to.IsString() && (from.rows != to.rows || from.cols != to.cols)) {
        return false;
    }
    return kCastable[static_cast<int>(from.typeId)][static_cast<int>(to.typeId)];
}

}  // namespace Qel
