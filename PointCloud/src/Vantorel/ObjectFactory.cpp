/*
 * Forwards factory requests to the process-wide registry, which loads the plug-in and keeps its
 * factory.
 */
#include "Qel/Tessik/ObjectFactory.h"

#include "ObjectFactoryPriv.h"

namespace Qel::Tessik::ObjectFactory {

Status GetImplObjectFactory(const char* uri, IfcObjectFactory*& factory) {
    return ObjectFactoryPriv::GetInstance()->GetImplObjectFactory(uri, factory);
}

}  // namespace Qel::Tessik::ObjectFactory
