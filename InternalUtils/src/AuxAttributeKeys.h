#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Qel/PropertyContainer.h"
#include "Qel/TypeInfo.h"

namespace Qel::InternalUtils::Keys {

constexpr const char* kHasRgbeColor = "HasRgbeColor";
constexpr const char* kHdrChromaticCorrection = "HdrChromaticCorrection";
constexpr const char* kHdrGain = "HdrGain";
constexpr const char* kHasNormal = "HasNormal";
constexpr const char* kPointAttributeSpec = "TessikPointAttributeSpec";
constexpr const char* kNormalMarker = "Normal";
constexpr const char* kSetupLut = "SetupLUT";
constexpr const char* kSetupVisible = "SetupVisible";
constexpr const char* kPccActive = "PccActive";
constexpr const char* kPccModelsData = "PccModelsData";
constexpr const char* kPccUse4C2c = "PccUse4C2c";
constexpr const char* kTimeStampData = "TimeStampData";

// Inside one model container.
constexpr const char* kSize = "Size";
constexpr const char* kLabel = "Label";
constexpr const char* kMask = "Mask";
constexpr const char* kShift = "Shift";
constexpr const char* kName = "Name";
constexpr const char* kColor = "Color";
constexpr const char* kShow = "Show";

// Inside the time-stamp container.
constexpr const char* kTimeStart = "TimeStart";
constexpr const char* kTimeStop = "TimeStop";
constexpr const char* kTimeScale = "TimeScale";

// Per-class updates.
constexpr const char* kClassColor = "ClassColor";
constexpr const char* kClassVisible = "ClassVisible";
constexpr const char* kClassOverride = "ClassOverride";
constexpr const char* kClass4C2c = "Class4C2c";

// A word followed by an index in decimal without leading zeros: "Name1", "TimeStart0".
inline std::string Indexed(const char* word, std::uint64_t index) {
    return word + std::to_string(index);
}

// The element type of a field: scalars are 1 x 1, std::array a column, nested arrays a matrix.
template <typename T>
struct ElementTypeOf {
    static TypeInfo Get() { return TypeInfo::Make<T>(0, 0); }
};
template <typename T, std::size_t N>
struct ElementTypeOf<std::array<T, N>> {
    static TypeInfo Get() { return TypeInfo::Make<T>(N, 0); }
};
template <typename T, std::size_t R, std::size_t C>
struct ElementTypeOf<std::array<std::array<T, C>, R>> {
    static_assert(sizeof(std::array<std::array<T, C>, R>) == sizeof(T) * R * C);
    static TypeInfo Get() { return TypeInfo::Make<T>(R, C); }
};

// Reads a key into field; a missing or refused value leaves field as it was.
template <typename T>
bool ReadKey(const PropertyContainer& in, const std::string& path, T& field) {
    T value{};
    if (!in.Get(path.c_str(), ElementTypeOf<T>::Get(), &value).IsOk()) {
        return false;
    }
    field = value;
    return true;
}

// An entry that out already holds keeps its type; a value it cannot take is not stored.
template <typename T>
void WriteKey(PropertyContainer& out, const std::string& path, const T& value) {
    out.Set(path.c_str(), ElementTypeOf<T>::Get(), &value);
}

}  // namespace Qel::InternalUtils::Keys
