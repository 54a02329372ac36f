#pragma once

#include "Qel/Tessik/IfcCodec.h"

namespace Qel::Tessik {

// Packs a unit normal (three f32) into one u16 code on a fixed set of 65,144 directions.
// Stateless: the one process-wide instance is shared by every caller and never deleted by
// them. The first Decode builds the decoding table; afterwards every call only reads constants.
class CodecNormal16 final : public IfcCodec {
public:
    static constexpr const char* kName = "CodecNormal16Tessik";

    static CodecNormal16& GetInstance();

    TypeInfo GetClientTypeInfo() override;
    TypeInfo GetStorageTypeInfo() override;
    // Writes 65,535 for an input whose squared length is not within 0.2 of 1.
    void Encode(const void* clientElement, void* storageElement) override;
    // Writes (0, 0, 0) for an invalid code.
    void Decode(const void* storageElement, void* clientElement) override;
    bool IsInvalid(const void* storageElement) override;

private:
    CodecNormal16() = default;
};

}  // namespace Qel::Tessik
