/*
 * Exposes factory and codec lookup as free functions, each forwarding to the one process-wide
 * registry, which GetInstance creates on first use and which owns whatever is loaded.
 */
#include "Qel/Tessik/ObjectFactory.h"

#include "Loading/ObjectFactoryPriv.h"

namespace Qel::Tessik::ObjectFactory {

Status GetImplObjectFactory(const char* uri, IfcObjectFactory*& factory) {
    return ObjectFactoryPriv::GetInstance()->GetImplObjectFactory(uri, factory);
}

IfcCodec* GetCodec(const char* name, const TypeInfo& clientType, const TypeInfo& storageType) {
    return ObjectFactoryPriv::GetInstance()->GetCodec(name, clientType, storageType);
}

}  // namespace Qel::Tessik::ObjectFactory
