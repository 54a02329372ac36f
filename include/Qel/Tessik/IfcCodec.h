#pragma once

#include "Qel/Tessik/TessikExport.h"
#include "Qel/TypeInfo.h"

namespace Qel::Tessik {

// Converts one element between the client type, in which callers work, and the storage type,
// in which data is stored or exchanged. Codecs are shared by any number of data map entries and
// owned by whoever made them (this library or a codec library); keep the slot order.
class TESSIK_API IfcCodec {
public:
    virtual ~IfcCodec() = default;

    virtual TypeInfo GetClientTypeInfo() = 0;
    virtual TypeInfo GetStorageTypeInfo() = 0;
    virtual void Encode(const void* clientElement, void* storageElement) = 0;
    virtual void Decode(const void* storageElement, void* clientElement) = 0;
    // True when the stored element holds no valid value.
    virtual bool IsInvalid(const void* storageElement) = 0;

protected:
    IfcCodec() = default;
    IfcCodec(const IfcCodec&) = default;
    IfcCodec& operator=(const IfcCodec&) = default;
};

}  // namespace Qel::Tessik
