/*
 * Looks up the object factory for a scheme and prints the outcome, and defines the status printer
 * that the render, filter and data map demos call when a step fails.
 */
#include <cstdio>

#include "Demos.h"
#include "Qel/Tessik/ObjectFactory.h"

namespace TessikHost {

void PrintStatus(const Qel::Status& status) {
    std::printf("  code:     %d\n  message:  %s\n  function: %s\n  file:     %s\n  line:     %d\n",
                status.GetCode(), status.GetMessage(), status.GetFunction(), status.GetFileName(),
                status.GetLine());
}

bool RunPluginDemo(const Options& options) {
    const std::string scheme = options.Get("scheme", "kvor");
    std::printf("Object factory for scheme \"%s\":\n", scheme.c_str());
    Qel::Tessik::IfcObjectFactory* factory = nullptr;
    const Qel::Status status =
        Qel::Tessik::ObjectFactory::GetImplObjectFactory(scheme.c_str(), factory);
    // Printed on success too; the factory pointer is shown only when the status is OK.
    PrintStatus(status);
    if (status.IsOk()) {
        std::printf("  factory:  %p\n", static_cast<void*>(factory));
    }
    std::printf("\n");
    return status.IsOk();
}

}  // namespace TessikHost
