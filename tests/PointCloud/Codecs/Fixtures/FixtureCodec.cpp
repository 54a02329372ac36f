// A codec library for the loader's tests: f64 held, f32 stored (f64 both sides for the variant
// of equal types, the normal codec's types for another). One source serves every variant; the build
// leaves out an export or makes GetCodec fail to give the broken ones.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "CodecRecorder.h"
#include "Qel/Tessik/CodecContract.h"

namespace {

class NarrowingCodec final : public Qel::Tessik::IfcCodec {
public:
    Qel::TypeInfo GetClientTypeInfo() override { return {Qel::TypeIdEnum::Float64, 1, 1}; }
    Qel::TypeInfo GetStorageTypeInfo() override { return {Qel::TypeIdEnum::Float32, 1, 1}; }

    void Encode(const void* clientElement, void* storageElement) override {
        double value = 0;
        std::memcpy(&value, clientElement, sizeof value);
        const auto stored = static_cast<float>(value);
        std::memcpy(storageElement, &stored, sizeof stored);
    }

    void Decode(const void* storageElement, void* clientElement) override {
        float stored = 0;
        std::memcpy(&stored, storageElement, sizeof stored);
        const double value = stored;
        std::memcpy(clientElement, &value, sizeof value);
    }

    bool IsInvalid(const void* storageElement) override {
        float stored = 0;
        std::memcpy(&stored, storageElement, sizeof stored);
        return std::isnan(stored);
    }
};

// Stores an f64 as its negation: the two types are equal, yet every value goes through it.
class NegatingCodec final : public Qel::Tessik::IfcCodec {
public:
    Qel::TypeInfo GetClientTypeInfo() override { return {Qel::TypeIdEnum::Float64, 1, 1}; }
    Qel::TypeInfo GetStorageTypeInfo() override { return {Qel::TypeIdEnum::Float64, 1, 1}; }
    void Encode(const void* clientElement, void* storageElement) override {
        Negate(clientElement, storageElement);
    }
    void Decode(const void* storageElement, void* clientElement) override {
        Negate(storageElement, clientElement);
    }
    bool IsInvalid(const void*) override { return false; }

private:
    static void Negate(const void* from, void* to) {
        double value = 0;
        std::memcpy(&value, from, sizeof value);
        value = -value;
        std::memcpy(to, &value, sizeof value);
    }
};

// The built-in normal codec's two types with a conversion of its own: code c stands for
// (c, 0, 0).
class AxisCodec final : public Qel::Tessik::IfcCodec {
public:
    Qel::TypeInfo GetClientTypeInfo() override { return {Qel::TypeIdEnum::Float32, 3, 1}; }
    Qel::TypeInfo GetStorageTypeInfo() override { return {Qel::TypeIdEnum::UInt16, 1, 1}; }

    void Encode(const void* clientElement, void* storageElement) override {
        float x = 0;
        std::memcpy(&x, clientElement, sizeof x);
        const auto code = static_cast<std::uint16_t>(x);
        std::memcpy(storageElement, &code, sizeof code);
    }

    void Decode(const void* storageElement, void* clientElement) override {
        std::uint16_t code = 0;
        std::memcpy(&code, storageElement, sizeof code);
        const float normal[3] = {static_cast<float>(code), 0, 0};
        std::memcpy(clientElement, normal, sizeof normal);
    }

    bool IsInvalid(const void*) override { return false; }
};

#ifdef FIXTURE_SAME_TYPES
using MadeCodec = NegatingCodec;
#elif defined(FIXTURE_NORMAL_TYPES)
using MadeCodec = AxisCodec;
#else
using MadeCodec = NarrowingCodec;
#endif

}  // namespace

#ifndef FIXTURE_WITHOUT_GET_CODEC
TESSIK_LIBRARY_EXPORT Qel::Tessik::IfcCodec* GetCodec() {
#ifdef FIXTURE_MAKES_NO_CODEC
    return nullptr;
#else
    auto* codec = new MadeCodec();
    CodecFixtures::RecordMade(codec);
    return codec;
#endif
}
#endif

#ifndef FIXTURE_WITHOUT_DELETE_CODEC
TESSIK_LIBRARY_EXPORT void DeleteCodec(Qel::Tessik::IfcCodec* codec) {
    CodecFixtures::RecordDeleted(codec);
    delete codec;
}
#endif
