/*
 * Converts one length between two units named in the options, and lists the valid unit names when
 * the conversion is refused.
 */
#include <cstdio>
#include <cstdlib>

#include "Demos.h"
#include "Qel/Tessik/LengthUnitUtils.h"

namespace TessikHost {
namespace {

void PrintValidUnits() {
    int count = 0;
    const char** units = Qel::Tessik::LengthUnitUtils::GetValidLengthUnits(count);
    std::printf("  valid units:");
    for (int i = 0; i < count; ++i) {
        std::printf(" %s", units[i]);
    }
    std::printf("\n");
}

}  // namespace

bool RunLengthDemo(const Options& options) {
    const std::string lengthText = options.Get("length", "1");
    const std::string fromUnit = options.Get("from", "Foot");
    const std::string toUnit = options.Get("to", "Meter");
    std::printf("Length conversion:\n");

    char* end = nullptr;
    const double length = std::strtod(lengthText.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" leaves end at the x and is
    // refused. Empty text leaves end at the terminator and would pass as 0, hence its own test.
    if (lengthText.empty() || *end != '\0') {
        std::printf("  \"%s\" is not a number\n\n", lengthText.c_str());
        return false;
    }
    double scale = 1.0;
    if (!Qel::Tessik::LengthUnitUtils::GetLengthUnitScale(fromUnit.c_str(), toUnit.c_str(),
                                                          scale)) {
        std::printf("  unknown length unit in \"%s\" -> \"%s\"\n", fromUnit.c_str(),
                    toUnit.c_str());
        PrintValidUnits();
        std::printf("\n");
        return false;
    }
    // Seventeen significant digits are enough to restore the exact double from the text.
    std::printf("  %.17g %s = %.17g %s (scale %.17g)\n\n", length, fromUnit.c_str(), length * scale,
                toUnit.c_str(), scale);
    return true;
}

}  // namespace TessikHost
