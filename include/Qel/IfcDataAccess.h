#pragma once

namespace Qel {

// The source a model reads its points from, implemented by hosts and plug-ins. A model wrapper
// keeps a non-owning pointer to the object it was loaded from and calls nothing on it: the
// derived wrapper that reads points knows the concrete class.
class IfcDataAccess {
public:
    virtual ~IfcDataAccess() = default;
};

}  // namespace Qel
