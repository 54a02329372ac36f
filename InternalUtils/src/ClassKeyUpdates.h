#pragma once

#include <cstdint>

#include "Qel/InternalUtils/AuxAttributes.h"
#include "Qel/PropertyContainer.h"

namespace Qel::InternalUtils {

// Applies the keys of one class that the container holds; missing or unreadable keys are
// skipped, and the setter's own checks decide.
using ClassKeyApplier = void (*)(AuxAttributes& attributes, std::uint64_t model, std::uint64_t cls,
                                 const PropertyContainer& in);

void ApplyClassColor(AuxAttributes& attributes, std::uint64_t model, std::uint64_t cls,
                     const PropertyContainer& in);
void ApplyClassVisible(AuxAttributes& attributes, std::uint64_t model, std::uint64_t cls,
                       const PropertyContainer& in);
void ApplyClass4C2c(AuxAttributes& attributes, std::uint64_t model, std::uint64_t cls,
                    const PropertyContainer& in);

// Runs apply for every class of the active model; false when that model has no class.
bool ApplyToEveryClass(AuxAttributes& attributes, const PropertyContainer& in,
                       ClassKeyApplier apply);

}  // namespace Qel::InternalUtils
