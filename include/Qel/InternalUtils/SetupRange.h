#pragma once

#include <cstdint>

#include "Qel/String.h"

namespace Qel::InternalUtils {

// The per-point values that one setup owns: [first, end).
struct SetupRange {
    String name;
    bool single = false;  // the setup owns exactly one value
    std::uint32_t first = 0;
    std::uint32_t end = 0;
};

}  // namespace Qel::InternalUtils
