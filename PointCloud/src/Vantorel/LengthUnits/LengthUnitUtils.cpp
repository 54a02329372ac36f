#include "Qel/Tessik/LengthUnitUtils.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace Qel::Tessik::LengthUnitUtils {
namespace {

// The names in the order callers are given them, and the metres per unit of each.
const char* kValidLengthUnits[] = {"Meter", "Kilometer", "Centimeter", "Millimeter",
                                   "Inch",  "Foot",      "Furlong"};
constexpr double kMetresPerUnit[] = {1.0, 1000.0, 0.01, 0.001, 0.0254, 0.3048, 201.168};
static_assert(std::size(kValidLengthUnits) == std::size(kMetresPerUnit));

// Keyed by the exact name.
const double* MetresPerUnit(const char* unit) {
    if (unit == nullptr) {
        return nullptr;
    }
    for (std::size_t row = 0; row < std::size(kValidLengthUnits); ++row) {
        if (std::strcmp(unit, kValidLengthUnits[row]) == 0) {
            return &kMetresPerUnit[row];
        }
    }
    return nullptr;
}

}  // namespace

bool CheckIfLengthUnitIsValid(const char* unit) {
    return MetresPerUnit(unit) != nullptr;
}

bool GetLengthUnitScale(const char* fromUnit, const char* toUnit, double& scale) {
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

const char** GetValidLengthUnits(int& count) {
    count = static_cast<int>(std::size(kValidLengthUnits));
    return kValidLengthUnits;
}

}  // namespace Qel::Tessik::LengthUnitUtils
