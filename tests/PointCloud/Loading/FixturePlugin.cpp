// One plug-in source, compiled into a correct fixture and into broken ones by the FIXTURE_*
// definitions. FIXTURE_NAME names the library in the recorded events.

#include <string>

#include "FixtureRecorder.h"
#include "Qel/Tessik/PluginContract.h"
#include "Qel/Tessik/TessikVersion.h"

namespace {

void Record(const char* what) {
    Qel::Testing::RecordFixtureEvent(std::string(FIXTURE_NAME) + what);
}

class FixtureFactory final : public Qel::Tessik::IfcObjectFactory {};

__attribute__((constructor)) void OnLoad() {
    Record(":load");
}
__attribute__((destructor)) void OnUnload() {
    Record(":unload");
}

}  // namespace

#ifndef FIXTURE_NO_VERSION_EXPORT
TESSIK_LIBRARY_EXPORT const char* GetTessikReleaseVersion() {
#if defined(FIXTURE_NULL_VERSION)
    return nullptr;
#elif defined(FIXTURE_WRONG_VERSION)
    return "2024.2.2";
#else
    return TESSIK_RELEASE_VERSION;
#endif
}
#endif

#ifndef FIXTURE_NO_CREATE_EXPORT
TESSIK_LIBRARY_EXPORT Qel::Tessik::IfcObjectFactory* CreateObjectFactory() {
    Record(":create");
#ifdef FIXTURE_NULL_FACTORY
    return nullptr;
#else
    return new FixtureFactory();
#endif
}
#endif

#ifndef FIXTURE_NO_DELETE_EXPORT
TESSIK_LIBRARY_EXPORT void DeleteObjectFactory(Qel::Tessik::IfcObjectFactory* factory) {
    Record(":delete");
    delete factory;
}
#endif
