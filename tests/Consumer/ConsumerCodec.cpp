// A codec library as its writer builds it outside the tree: f32 values from 0 to 1 stored as
// whole percentages in one u8.

#include <cstdint>
#include <cstring>

#include "Qel/Tessik/CodecContract.h"

namespace {

class PercentCodec final : public Qel::Tessik::IfcCodec {
public:
    Qel::TypeInfo GetClientTypeInfo() override {
        return Qel::TypeInfo(Qel::TypeIdEnum::Float32, 1, 1);
    }
    Qel::TypeInfo GetStorageTypeInfo() override {
        return Qel::TypeInfo(Qel::TypeIdEnum::UInt8, 1, 1);
    }
    void Encode(const void* clientElement, void* storageElement) override {
        float value = 0;
        std::memcpy(&value, clientElement, sizeof value);
        // Adding 0.5 before the cast drops the fraction rounds to the nearest percentage: 0.126
        // gives 12.6 + 0.5 = 13.1, stored as 13. The input has to lie within 0 to 1, since a u8
        // ends at 255.
        const auto percent = static_cast<std::uint8_t>(value * 100 + 0.5f);
        std::memcpy(storageElement, &percent, sizeof percent);
    }
    void Decode(const void* storageElement, void* clientElement) override {
        const float value = *static_cast<const std::uint8_t*>(storageElement) / 100.0f;
        std::memcpy(clientElement, &value, sizeof value);
    }
    bool IsInvalid(const void* storageElement) override {
        // A byte can also hold 101 to 255, which Encode yields for no value from 0 to 1.
        return *static_cast<const std::uint8_t*>(storageElement) > 100;
    }
};

}  // namespace

TESSIK_LIBRARY_EXPORT Qel::Tessik::IfcCodec* GetCodec() {
    return new PercentCodec();
}

// Deletes what GetCodec made with new, inside the same library, so both ends use one allocator.
TESSIK_LIBRARY_EXPORT void DeleteCodec(Qel::Tessik::IfcCodec* codec) {
    delete codec;
}
