#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace Qel::Tessik {

// The number of 32-bit words in a width x height buffer. False for a negative side or when the
// buffer's byte size would not fit in size_t, so no caller can end up with a smaller buffer.
inline bool ViewportWordCount(int width, int height, std::size_t& count) {
    if (width < 0 || height < 0) {
        return false;
    }
    const auto columns = static_cast<std::size_t>(width);
    const auto rows = static_cast<std::size_t>(height);
    constexpr std::size_t kMaxWords =
        std::numeric_limits<std::size_t>::max() / sizeof(std::uint32_t);
    if (rows != 0 && columns > kMaxWords / rows) {
        return false;
    }
    count = columns * rows;
    return true;
}

}  // namespace Qel::Tessik
