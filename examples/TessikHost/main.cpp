// A command-line host of the library. Usage:
//   TessikHost [scheme [length fromUnit toUnit]]
// defaults: kvor 1 Foot Meter. Exits non-zero when a step fails.

#include <cstdio>
#include <cstdlib>

#include "Qel/Tessik/LengthUnitUtils.h"
#include "Qel/Tessik/ObjectFactory.h"
#include "Qel/Tessik/ReleaseVersion.h"

namespace {

void PrintStatus(const Qel::Status& status) {
    std::printf("  code:     %d\n  message:  %s\n  function: %s\n  file:     %s\n  line:     %d\n",
                status.GetCode(), status.GetMessage(), status.GetFunction(), status.GetFileName(),
                status.GetLine());
}

bool ShowPlugin(const char* scheme) {
    std::printf("Object factory for scheme \"%s\":\n", scheme);
    Qel::Tessik::IfcObjectFactory* factory = nullptr;
    const Qel::Status status = Qel::Tessik::ObjectFactory::GetImplObjectFactory(scheme, factory);
    PrintStatus(status);
    if (status.IsOk()) {
        std::printf("  factory:  %p\n", static_cast<void*>(factory));
    }
    return status.IsOk();
}

bool ShowLength(const char* lengthText, const char* fromUnit, const char* toUnit) {
    char* end = nullptr;
    const double length = std::strtod(lengthText, &end);
    if (end == lengthText || *end != '\0') {
        std::printf("\"%s\" is not a length\n", lengthText);
        return false;
    }
    double scale = 1.0;
    if (!Qel::Tessik::LengthUnitUtils::GetLengthUnitScale(fromUnit, toUnit, scale)) {
        int count = 0;
        const char** units = Qel::Tessik::LengthUnitUtils::GetValidLengthUnits(count);
        std::printf("Unknown length unit in \"%s\" -> \"%s\"; valid units:", fromUnit, toUnit);
        for (int i = 0; i < count; ++i) {
            std::printf(" %s", units[i]);
        }
        std::printf("\n");
        return false;
    }
    std::printf("%.17g %s = %.17g %s (scale %.17g)\n", length, fromUnit, length * scale, toUnit,
                scale);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* scheme = argc > 1 ? argv[1] : "kvor";
    const char* length = argc > 2 ? argv[2] : "1";
    const char* fromUnit = argc > 3 ? argv[3] : "Foot";
    const char* toUnit = argc > 4 ? argv[4] : "Meter";

    std::printf("Tessik release %s\n", Qel::Tessik::GetTessikReleaseVersion());
    bool ok = ShowPlugin(scheme);
    ok = ShowLength(length, fromUnit, toUnit) && ok;
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
