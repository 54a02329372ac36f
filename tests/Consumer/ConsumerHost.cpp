// A host built against an installed Tessik: asks for the plug-in factory of the scheme given and
// prints what came of it. Exits 0 when the factory was obtained, 1 when it was refused.
//   ConsumerHost <scheme>

#include <cstdio>

#include "Qel/Status.h"
#include "Qel/Tessik/ObjectFactory.h"
#include "Qel/Tessik/ReleaseVersion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <scheme>\n", argv[0]);
        return 2;
    }
    const char* scheme = argv[1];
    Qel::Tessik::IfcObjectFactory* factory = nullptr;
    const Qel::Status status = Qel::Tessik::ObjectFactory::GetImplObjectFactory(scheme, factory);
    if (!status.IsOk() || factory == nullptr) {
        std::printf("\"%s\": refused: %s\n", scheme, status.GetMessage());
        return 1;
    }
    std::printf("\"%s\": loaded by Tessik %s\n", scheme, Qel::Tessik::GetTessikReleaseVersion());
    return 0;
}
