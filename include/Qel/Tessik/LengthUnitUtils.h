#pragma once

#include "Qel/Tessik/TessikExport.h"

// Conversion between the named length units "Meter", "Kilometer", "Centimeter", "Millimeter",
// "Inch", "Foot" and "Furlong". Names are matched exactly, case included. Thread-safe.
namespace Qel::Tessik::LengthUnitUtils {

TESSIK_API bool CheckIfLengthUnitIsValid(const char* unit);

// Sets `scale` so that a length in `fromUnit` times `scale` is the length in `toUnit`. Returns
// false, with `scale` 1.0, when either name is null or unknown.
TESSIK_API bool GetLengthUnitScale(const char* fromUnit, const char* toUnit, double& scale);

// The seven names; the array (not null-terminated) belongs to the library.
TESSIK_API const char** GetValidLengthUnits(int& count);

}  // namespace Qel::Tessik::LengthUnitUtils
