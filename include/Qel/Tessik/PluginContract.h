#pragma once

// What a plug-in library exports, by these exact names, for the object factory to load it.
// The file is the library name from the scheme table plus ".dll" (the README lists the table).

#include "Qel/Tessik/IfcObjectFactory.h"

namespace Qel::Tessik {

// Must return the same text as Qel::Tessik::GetTessikReleaseVersion(), character for character.
using GetTessikReleaseVersionFunction = const char* (*)();
// Null means failure.
using CreateObjectFactoryFunction = IfcObjectFactory* (*)();
// Called once, when this library is unloaded.
using DeleteObjectFactoryFunction = void (*)(IfcObjectFactory*);

inline constexpr const char* kGetReleaseVersionExport = "GetTessikReleaseVersion";
inline constexpr const char* kCreateObjectFactoryExport = "CreateObjectFactory";
inline constexpr const char* kDeleteObjectFactoryExport = "DeleteObjectFactory";

}  // namespace Qel::Tessik

// Marks a function of a plug-in or codec library as one of its unmangled exports.
#define TESSIK_LIBRARY_EXPORT extern "C" __attribute__((visibility("default")))
