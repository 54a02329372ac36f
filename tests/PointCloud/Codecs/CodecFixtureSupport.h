#pragma once

#include "Qel/TypeInfo.h"

namespace CodecFixtures {

// The types of the fixture codec: f64 held, f32 stored.
inline Qel::TypeInfo Float64() {
    return {Qel::TypeIdEnum::Float64, 1, 1};
}
inline Qel::TypeInfo Float32() {
    return {Qel::TypeIdEnum::Float32, 1, 1};
}

}  // namespace CodecFixtures
