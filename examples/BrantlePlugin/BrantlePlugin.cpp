// A minimal plug-in library: it reports the release it was built for and makes one factory.

#include "Qel/Tessik/PluginContract.h"
#include "Qel/Tessik/TessikVersion.h"

namespace {

class BrantleObjectFactory final : public Qel::Tessik::IfcObjectFactory {};

}  // namespace

TESSIK_LIBRARY_EXPORT const char* GetTessikReleaseVersion() {
    return TESSIK_RELEASE_VERSION;
}

TESSIK_LIBRARY_EXPORT Qel::Tessik::IfcObjectFactory* CreateObjectFactory() {
    return new BrantleObjectFactory();
}

TESSIK_LIBRARY_EXPORT void DeleteObjectFactory(Qel::Tessik::IfcObjectFactory* factory) {
    delete factory;
}
