#pragma once

#include <functional>
#include <map>
#include <string>

#include "DynamicLibrary.h"
#include "Qel/Status.h"
#include "Qel/Tessik/IfcCodec.h"
#include "Qel/Tessik/IfcObjectFactory.h"
#include "Qel/TypeInfo.h"

// The registry of loaded libraries. It serves the codec family too (codec libraries are loaded
// and owned here like plug-ins); it stays with the loading that uses it most.
namespace Qel::Tessik::ObjectFactory {

// A library loaded at run time and the one object it created for us. Both are owned: Release()
// deletes the object through the library's own delete function, then unloads the library.
struct LoadedLibrary {
    Platform::LibraryHandle module = nullptr;
    void* object = nullptr;
    std::function<void(void*)> deleteFunction;

    // Takes `object`, to be deleted by `destroy` from the same library.
    template <typename Object>
    static LoadedLibrary Owning(Platform::LibraryHandle libraryModule, Object* ownedObject,
                                void (*destroy)(Object*)) {
        return {libraryModule, ownedObject,
                [destroy](void* held) { destroy(static_cast<Object*>(held)); }};
    }

    void Release();
};

// The file that a plug-in or codec library of this name is loaded from.
inline std::string LibraryFileName(const std::string& name) {
    return name + ".dll";
}

// The registry of loaded plug-in and codec libraries. One working registry lives for the whole
// process, owned by a holder that releases every library when this library is unloaded. Not
// guarded: loading is for one thread at a time.
class ObjectFactoryPriv {
public:
    ObjectFactoryPriv() = default;
    ~ObjectFactoryPriv();
    ObjectFactoryPriv(const ObjectFactoryPriv&) = delete;
    ObjectFactoryPriv& operator=(const ObjectFactoryPriv&) = delete;

    static ObjectFactoryPriv* GetInstance();

    Status GetImplObjectFactory(const char* uri, IfcObjectFactory*& factory);

    // The built-in normal codec or a codec library's codec of the types asked for, or null;
    // failed loads and missing exports are printed to standard output. A loaded library stays
    // loaded when a later request asks for other types.
    IfcCodec* GetCodec(const char* name, const TypeInfo& clientType, const TypeInfo& storageType);

    // Deletes every object and unloads every library: factories first, then codecs, each in
    // ascending name order.
    void UnloadAll();

private:
    IfcCodec* LoadCodecLibrary(const std::string& name, const TypeInfo& clientType,
                               const TypeInfo& storageType);

    std::map<std::string, LoadedLibrary> factories;  // by library base name, not by scheme
    std::map<std::string, LoadedLibrary> codecs;     // by codec name
    ObjectFactoryPriv* instance = nullptr;           // set only in the process-wide holder
};

}  // namespace Qel::Tessik::ObjectFactory
