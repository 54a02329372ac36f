#pragma once

#include "Qel/Status.h"
#include "Qel/Tessik/IfcCodec.h"
#include "Qel/Tessik/IfcObjectFactory.h"
#include "Qel/Tessik/TessikExport.h"

// Plug-in libraries, found by scheme. Loading is not thread-safe: callers serialise it, and with
// it the data map calls that specify an entry with a codec, which look the codec up here.
namespace Qel::Tessik::ObjectFactory {

// Gives the object factory of the plug-in library that serves the scheme `uri` (the whole text,
// matched exactly; the README lists the schemes and their library files). The library is loaded
// on first use and kept, with its factory, until this library is unloaded; the caller must not
// delete the factory. On failure `factory` is untouched. A scheme without a library makes the
// loader try the file ".dll": "Could not load dynamic library: .dll", the error number and the
// loader's text.
TESSIK_API Status GetImplObjectFactory(const char* uri, IfcObjectFactory*& factory);

// Gives the codec of that name whose client and storage types are the ones asked for, or null.
// "CodecNormal16Tessik" is built in; any other name is loaded as the codec library
// "<name>.dll" and kept until this library is unloaded. A name holding '/' or '\\' is refused
// like a library that fails to load. The caller must not delete the codec.
TESSIK_API IfcCodec* GetCodec(const char* name, const TypeInfo& clientType,
                              const TypeInfo& storageType);

}  // namespace Qel::Tessik::ObjectFactory
