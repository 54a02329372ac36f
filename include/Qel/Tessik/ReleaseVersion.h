#pragma once

#include "Qel/Tessik/TessikExport.h"

namespace Qel::Tessik {

// The release text that every plug-in library must report as its own. Static; never null.
TESSIK_API const char* GetTessikReleaseVersion();

}  // namespace Qel::Tessik
