#pragma once

#include <functional>

namespace Qel::InternalUtils {

// Runs a clean-up function when the owning scope ends, by return or by exception, unless
// Dismiss() was called first. A clean-up that throws ends the process.
class ScopeGuard {
public:
    // An empty function gives an inactive guard.
    explicit ScopeGuard(const std::function<void()>& function) : cleanup(function) {}
    ~ScopeGuard() noexcept;

    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    void Dismiss() { cleanup = nullptr; }
    bool IsActive() const { return static_cast<bool>(cleanup); }

private:
    std::function<void()> cleanup;
};

}  // namespace Qel::InternalUtils
