// A plug-in library as its writer builds it outside the tree: the contract header, the release
// it was built for and one factory.

#include "Qel/Tessik/PluginContract.h"
#include "Qel/Tessik/TessikVersion.h"

#ifndef CONSUMER_PLUGIN_RELEASE
#define CONSUMER_PLUGIN_RELEASE TESSIK_RELEASE_VERSION
#endif

namespace {

class ConsumerObjectFactory final : public Qel::Tessik::IfcObjectFactory {};

}  // namespace

TESSIK_LIBRARY_EXPORT const char* GetTessikReleaseVersion() {
    return CONSUMER_PLUGIN_RELEASE;
}

TESSIK_LIBRARY_EXPORT Qel::Tessik::IfcObjectFactory* CreateObjectFactory() {
    return new ConsumerObjectFactory();
}

TESSIK_LIBRARY_EXPORT void DeleteObjectFactory(Qel::Tessik::IfcObjectFactory* factory) {
    delete factory;
}
