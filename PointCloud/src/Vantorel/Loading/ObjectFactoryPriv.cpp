/*
 * Loads plug-in libraries on demand and keeps each one with the factory it created. A request maps
 * its scheme to a library name and returns the factory already registered under it, or else opens
 * the library, checks its version and exports, creates the factory and registers it. Until that
 * last step a guard owns the module; afterwards the registry does, until UnloadAll.
 */
#include "Loading/ObjectFactoryPriv.h"

#include <cstring>

#include "Loading/SchemeTable.h"
#include "Qel/InternalUtils/ScopeGuard.h"
#include "Qel/Tessik/PluginContract.h"
#include "Qel/Tessik/ReleaseVersion.h"

namespace Qel::Tessik::ObjectFactory {
namespace {

constexpr const char* kGetImplObjectFactory =
    "Qel::Tessik::ObjectFactory::ObjectFactoryPriv::GetImplObjectFactory";
constexpr const char* kMissingMethod = "could not find required method in dynamic library";

// A null version text is as wrong as a different one.
bool IsOwnReleaseVersion(const char* version) {
    return version != nullptr && std::strcmp(version, GetTessikReleaseVersion()) == 0;
}

struct PluginFactoryExports {
    CreateObjectFactoryFunction create = nullptr;
    DeleteObjectFactoryFunction destroy = nullptr;
};

// Checks the plug-in's release version, then finds its two factory exports, in that order.
Status FindPluginFactoryExports(Platform::LibraryHandle module, PluginFactoryExports& exports) {
    // The version comes first, so that no factory function of a library from another release is
    // ever called.
    const auto getVersion =
        Platform::FindFunction<GetTessikReleaseVersionFunction>(module, kGetReleaseVersionExport);
    if (getVersion == nullptr) {
        return QEL_FAILURE(kMissingMethod, kGetImplObjectFactory);
    }
    if (!IsOwnReleaseVersion(getVersion())) {
        return QEL_FAILURE("Version is wrong in dynamic library", kGetImplObjectFactory);
    }
    exports.create =
        Platform::FindFunction<CreateObjectFactoryFunction>(module, kCreateObjectFactoryExport);
    if (exports.create == nullptr) {
        return QEL_FAILURE(kMissingMethod, kGetImplObjectFactory);
    }
    exports.destroy =
        Platform::FindFunction<DeleteObjectFactoryFunction>(module, kDeleteObjectFactoryExport);
    if (exports.destroy == nullptr) {
        return QEL_FAILURE(kMissingMethod, kGetImplObjectFactory);
    }
    return QEL_SUCCESS(kGetImplObjectFactory);
}

// The message of a failed load: the file name, the loader's error number and its text.
std::string DescribeFailedLoad(const std::string& fileName) {
    const Platform::OpenError error = Platform::LastOpenError();
    std::string message = "Could not load dynamic library: " + fileName +
                          "\n\nerr code: " + std::to_string(error.code) + "\n";
    if (!error.text.empty()) {
        message += "\n" + error.text;
    }
    return message;
}

}  // namespace

// The object must go before the module, as its delete function is code inside that library.
// Clearing the fields makes a second call do nothing.
void LoadedLibrary::Release() {
    if (object != nullptr && deleteFunction) {
        deleteFunction(object);
        object = nullptr;
        deleteFunction = nullptr;
    }
    if (module != nullptr) {
        Platform::CloseLibrary(module);
        module = nullptr;
    }
}

ObjectFactoryPriv::~ObjectFactoryPriv() {
    // Only the static holder has an instance. The working registry's own pointer stays null, so
    // deleting it here runs this destructor again without recursing further.
    if (instance != nullptr) {
        instance->UnloadAll();
        delete instance;
        instance = nullptr;
    }
}

ObjectFactoryPriv* ObjectFactoryPriv::GetInstance() {
    static ObjectFactoryPriv holder;
    if (holder.instance == nullptr) {
        holder.instance = new ObjectFactoryPriv();
    }
    return holder.instance;
}

void ObjectFactoryPriv::UnloadAll() {
    for (auto* libraries : {&factories, &codecs}) {
        for (auto& [name, library] : *libraries) {
            library.Release();
        }
        // Without this, a later request would find the released entry and hand out its null
        // object.
        libraries->clear();
    }
}

// Leaves `factory` untouched on every failure.
Status ObjectFactoryPriv::GetImplObjectFactory(const char* uri, IfcObjectFactory*& factory) {
    if (uri == nullptr) {
        return QEL_FAILURE("Unable to parse URI", kGetImplObjectFactory);
    }
    if (uri[0] == '\0') {
        return QEL_FAILURE(nullptr, kGetImplObjectFactory);
    }
    const std::string& libraryName = GetLibraryNameForUri(uri);
    // Keyed by library, not scheme: "zlr" and "qvg" both map to "Kestrin" and so share one module
    // and one factory.
    if (const auto loaded = factories.find(libraryName); loaded != factories.end()) {
        // The cast is exact, since Owning stored this pointer as an IfcObjectFactory* turned into
        // void*.
        factory = static_cast<IfcObjectFactory*>(loaded->second.object);
        return QEL_SUCCESS(kGetImplObjectFactory);
    }

    const std::string fileName = LibraryFileName(libraryName);
    Platform::LibraryHandle module = Platform::OpenLibrary(fileName.c_str());
    if (module == nullptr) {
        return QEL_FAILURE(DescribeFailedLoad(fileName).c_str(), kGetImplObjectFactory);
    }
    // Each failing return below closes the module through this guard.
    InternalUtils::ScopeGuard unloadOnFailure([&module] { Platform::CloseLibrary(module); });

    PluginFactoryExports exports;
    if (Status found = FindPluginFactoryExports(module, exports); !found.IsOk()) {
        return found;
    }
    IfcObjectFactory* created = exports.create();
    if (created == nullptr) {
        const std::string message = "Could not create objects from library " + fileName;
        return QEL_FAILURE(message.c_str(), kGetImplObjectFactory);
    }

    // The registry entry takes the module over from here. A guard still armed would unload the
    // library on return, with the factory's code in it.
    unloadOnFailure.Dismiss();
    factories[libraryName] = LoadedLibrary::Owning(module, created, exports.destroy);
    factory = created;
    return QEL_SUCCESS(kGetImplObjectFactory);
}

}  // namespace Qel::Tessik::ObjectFactory
