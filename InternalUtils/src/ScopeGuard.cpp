#include "Qel/InternalUtils/ScopeGuard.h"

namespace Qel::InternalUtils {

ScopeGuard::~ScopeGuard() noexcept {
    if (cleanup) {
        cleanup();
        cleanup = nullptr;
    }
}

}  // namespace Qel::InternalUtils
