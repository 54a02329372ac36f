#include <cstdio>
#include <string>

#include "Codecs/CodecNormal16.h"
#include "Loading/ObjectFactoryPriv.h"
#include "Qel/InternalUtils/ScopeGuard.h"
#include "Qel/Tessik/CodecContract.h"

namespace Qel::Tessik::ObjectFactory {
namespace {

bool HasTypes(IfcCodec& codec, const TypeInfo& clientType, const TypeInfo& storageType) {
    return codec.GetClientTypeInfo() == clientType && codec.GetStorageTypeInfo() == storageType;
}

// The codec when it has the types asked for: a codec answers no request for other types, so
// that a spec string is accepted or refused alike whatever was asked for before.
IfcCodec* IfOfTypes(IfcCodec& codec, const TypeInfo& clientType, const TypeInfo& storageType) {
    return HasTypes(codec, clientType, storageType) ? &codec : nullptr;
}

// The name comes from outside (a peer's spec string) and becomes a file to load: it may name a
// file, never a directory to load it from.
bool NamesADirectory(const std::string& name) {
    return name.find_first_of("/\\") != std::string::npos;
}

Platform::LibraryHandle OpenCodecLibrary(const std::string& name) {
    const std::string fileName = LibraryFileName(name);
    Platform::LibraryHandle module =
        NamesADirectory(name) ? nullptr : Platform::OpenLibrary(fileName.c_str());
    if (module == nullptr) {
        std::printf("LoadLibrary failed for DLL named '%s'\n", fileName.c_str());
    }
    return module;
}

template <typename Function>
Function FindCodecExport(Platform::LibraryHandle module, const char* exportName) {
    const auto function = Platform::FindFunction<Function>(module, exportName);
    if (function == nullptr) {
        std::printf(" could not find function pointer for '%s'\n", exportName);
    }
    return function;
}

}  // namespace

IfcCodec* ObjectFactoryPriv::GetCodec(const char* name, const TypeInfo& clientType,
                                      const TypeInfo& storageType) {
    if (name == nullptr || !clientType.IsValid() || !storageType.IsValid()) {
        return nullptr;
    }
    const std::string codecName = name;
    if (codecName == CodecNormal16::kName) {
        return IfOfTypes(CodecNormal16::GetInstance(), clientType, storageType);
    }
    if (const auto loaded = codecs.find(codecName); loaded != codecs.end()) {
        // The library stays loaded for the types it has.
        return IfOfTypes(*static_cast<IfcCodec*>(loaded->second.object), clientType, storageType);
    }
    return LoadCodecLibrary(codecName, clientType, storageType);
}

IfcCodec* ObjectFactoryPriv::LoadCodecLibrary(const std::string& name, const TypeInfo& clientType,
                                              const TypeInfo& storageType) {
    Platform::LibraryHandle module = OpenCodecLibrary(name);
    if (module == nullptr) {
        return nullptr;
    }
    InternalUtils::ScopeGuard unloadOnFailure([&module] { Platform::CloseLibrary(module); });

    const auto makeCodec = FindCodecExport<GetCodecFunction>(module, kGetCodecExport);
    if (makeCodec == nullptr) {
        return nullptr;
    }
    const auto deleteCodec = FindCodecExport<DeleteCodecFunction>(module, kDeleteCodecExport);
    if (deleteCodec == nullptr) {
        return nullptr;
    }
    IfcCodec* codec = makeCodec();
    if (codec == nullptr) {
        return nullptr;
    }
    if (!HasTypes(*codec, clientType, storageType)) {
        deleteCodec(codec);
        return nullptr;
    }

    unloadOnFailure.Dismiss();
    codecs[name] = LoadedLibrary::Owning(module, codec, deleteCodec);
    return codec;
}

}  // namespace Qel::Tessik::ObjectFactory
