/*
 * Checks length unit names and gives the factor that turns a length in one unit into another.
 * Validity and scale both rest on one lookup of metres per unit, so a name is valid exactly when
 * it can be converted.
 */
#include "Qel/Tessik/LengthUnitUtils.h"

#include <map>
#include <string>

namespace Qel::Tessik::LengthUnitUtils {
namespace {

// This is the order callers see, while the map below sorts by name. A new unit needs an entry in
// both, or it would be listed but refused.
const char* kValidLengthUnits[] = {"Meter", "Kilometer", "Centimeter", "Millimeter",
                                   "Inch",  "Foot",      "Furlong"};

// Metres per unit, keyed by the exact name.
const std::map<std::string, double>& UnitTable() {
    static const std::map<std::string, double> table = {
        {"Meter", 1.0},   {"Kilometer", 1000.0}, {"Centimeter", 0.01}, {"Millimeter", 0.001},
        {"Inch", 0.0254}, {"Foot", 0.3048},      {"Furlong", 201.168},
    };
    return table;
}

const double* MetresPerUnit(const char* unit) {
    // Checked first, because building the std::string key from null is undefined.
    if (unit == nullptr) {
        return nullptr;
    }
    const auto& table = UnitTable();
    const auto row = table.find(unit);
    return row != table.end() ? &row->second : nullptr;
}

}  // namespace

bool CheckIfLengthUnitIsValid(const char* unit) {
    return MetresPerUnit(unit) != nullptr;
}

bool GetLengthUnitScale(const char* fromUnit, const char* toUnit, double& scale) {
    // Set before the lookups, so that a failed call leaves 1. Example: "Kilometer" to "Meter" is
    // (1 / 1) * 1000 = 1000.
    scale = 1.0;
    const double* from = MetresPerUnit(fromUnit);
    const double* to = MetresPerUnit(toUnit);
    if (from == nullptr || to == nullptr) {
        return false;
    }
    // This order (reciprocal first) is part of the result: "Foot" to "Foot" is not exactly 1.
    scale = (1.0 / *to) * *from;
    return true;
}

// The array is static: the caller must not free it.
const char** GetValidLengthUnits(int& count) {
    count = static_cast<int>(std::size(kValidLengthUnits));
    return kValidLengthUnits;
}

}  // namespace Qel::Tessik::LengthUnitUtils
