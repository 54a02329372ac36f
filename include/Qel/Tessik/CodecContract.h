#pragma once

// What a codec library exports, by these exact names, for GetCodec to load it. The file is the
// codec name plus ".dll"; mark the exports with TESSIK_LIBRARY_EXPORT.

#include "Qel/Tessik/IfcCodec.h"
#include "Qel/Tessik/PluginContract.h"

namespace Qel::Tessik {

// Makes the library's codec; null means failure. Its two element types must equal the ones
// asked for, or the codec is deleted again at once.
using GetCodecFunction = IfcCodec* (*)();
// Deletes a codec that GetCodecFunction made: on a type mismatch, or when this library unloads.
using DeleteCodecFunction = void (*)(IfcCodec*);

inline constexpr const char* kGetCodecExport = "GetCodec";
inline constexpr const char* kDeleteCodecExport = "DeleteCodec";

}  // namespace Qel::Tessik
