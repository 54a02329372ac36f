#pragma once

#include <string>

#include "Qel/TypeInfo.h"

namespace CodecFixtures {

// The types of the fixture codec: f64 held, f32 stored.
inline Qel::TypeInfo Float64() {
    return {Qel::TypeIdEnum::Float64, 1, 1};
}
inline Qel::TypeInfo Float32() {
    return {Qel::TypeIdEnum::Float32, 1, 1};
}

// Whether the process holds the library of this file name now; loads nothing.
bool IsLoaded(const std::string& fileName);

}  // namespace CodecFixtures
