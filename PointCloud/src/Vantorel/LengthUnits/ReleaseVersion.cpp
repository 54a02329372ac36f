// The loader checks every plug-in against this text too; it stays with the length units, the
// other exported free functions, whose tests cover it.
#include "Qel/Tessik/ReleaseVersion.h"

#include "Qel/Tessik/TessikVersion.h"

namespace Qel::Tessik {

const char* GetTessikReleaseVersion() {
    return TESSIK_RELEASE_VERSION;
}

}  // namespace Qel::Tessik
