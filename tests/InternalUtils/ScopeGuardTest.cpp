/*
 * Checks that a ScopeGuard runs its function once when its scope ends, by return, fall-through or
 * exception, unless it was dismissed or given an empty function.
 */
#include "Qel/InternalUtils/ScopeGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Qel::InternalUtils {
namespace {

TEST(ScopeGuardTest, EmptyFunctionGivesAnInactiveGuard) {
    // The braces matter: with std::function<void()>() this line would declare a function instead
    // of a guard.
    const ScopeGuard guard(std::function<void()>{});
    EXPECT_FALSE(guard.IsActive());
}

TEST(ScopeGuardTest, RunsOnceWhenTheScopeEnds) {
    int calls = 0;
    const auto leaveEarly = [&calls](bool early) {
        ScopeGuard guard([&calls] { ++calls; });
        EXPECT_TRUE(guard.IsActive());
        if (early) {
            return;
        }
    };
    leaveEarly(true);
    leaveEarly(false);
    EXPECT_EQ(calls, 2);
}

TEST(ScopeGuardTest, RunsDuringExceptionUnwinding) {
    int calls = 0;
    try {
        ScopeGuard guard([&calls] { ++calls; });
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
        // Unwinding destroys the guard before the handler is entered, so the call is already
        // counted here.
        EXPECT_EQ(calls, 1);
    }
}

TEST(ScopeGuardTest, DismissedGuardRunsNothing) {
    int calls = 0;
    {
        ScopeGuard guard([&calls] { ++calls; });
        guard.Dismiss();
        EXPECT_FALSE(guard.IsActive());
        guard.Dismiss();
    }
    EXPECT_EQ(calls, 0);
}

TEST(ScopeGuardTest, KeepsItsOwnCopyOfTheFunction) {
    int calls = 0;
    {
        auto cleanup = std::make_unique<std::function<void()>>([&calls] { ++calls; });
        ScopeGuard guard(*cleanup);
        // The source function dies before the guard runs, so a guard holding only a reference
        // would call a destroyed object.
        cleanup.reset();
    }
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Qel::InternalUtils
