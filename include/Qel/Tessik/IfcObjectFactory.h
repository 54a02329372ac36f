#pragma once

#include "Qel/Tessik/TessikExport.h"

namespace Qel::Tessik {

// The object factory of a plug-in library. The library creates it through its
// CreateObjectFactory export and destroys it through DeleteObjectFactory; this library only
// hands the pointer out. What a factory makes is the plug-in's own affair.
class TESSIK_API IfcObjectFactory {
public:
    virtual ~IfcObjectFactory() = default;

protected:
    IfcObjectFactory() = default;
    IfcObjectFactory(const IfcObjectFactory&) = default;
    IfcObjectFactory& operator=(const IfcObjectFactory&) = default;
};

}  // namespace Qel::Tessik
