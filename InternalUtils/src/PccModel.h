#pragma once

#include <cstdint>
#include <vector>

#include "Qel/String.h"

namespace Qel::InternalUtils {

// A classification model: a per-point value, masked and shifted, is the index of its class.
// The five per-class sequences have one length, the class count.
struct PccModel {
    String label;
    std::uint16_t mask = 0;
    std::uint32_t shift = 0;
    std::vector<String> names;
    std::vector<std::uint32_t> colors;  // the low 24 bits are the colour
    std::vector<bool> visible;
    std::vector<bool> override;
    std::vector<bool> use4C2c;  // takes the place of visible in the alternative colouring

    // Masked and shifted value; every bit shifted out (a shift of 16 or more) gives class 0.
    std::uint64_t ClassIndexOf(std::uint16_t value) const;
    void AppendClass(const String& name, std::uint32_t color, bool shown);
    bool HasSameClassLayout(const PccModel& other) const;
};

// The flag at index, false beyond the end, so that no lookup runs past a sequence.
inline bool FlagAt(const std::vector<bool>& flags, std::uint64_t index) {
    return index < flags.size() && flags[index];
}

}  // namespace Qel::InternalUtils
