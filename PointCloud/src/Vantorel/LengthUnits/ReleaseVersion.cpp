#include "Qel/Tessik/ReleaseVersion.h"

#include "Qel/Tessik/TessikVersion.h"

namespace Qel::Tessik {

const char* GetTessikReleaseVersion() {
    return TESSIK_RELEASE_VERSION;
}

}  // namespace Qel::Tessik
