#pragma once

#include <cstdint>

#include "Qel/Tessik/IfcCodec.h"

namespace Qel::Tessik {

// The data map's element copies use it too, to convert whole runs without a call per element.
//
// Packs a unit normal (three f32) into one u16 code on a fixed set of 65,144 directions.
// Stateless: the one process-wide instance is shared by every caller and never deleted by
// them. The first Decode builds the decoding table; afterwards every call only reads constants.
class CodecNormal16 final : public IfcCodec {
public:
    static constexpr const char* kName = "CodecNormal16Tessik";

    static CodecNormal16& GetInstance();
    // The built-in instance when `codec` is it, else null. Identity, not the name, tells: a codec
    // library's codec is reached only through its virtual calls, whatever it is called.
    static CodecNormal16* AsBuiltIn(IfcCodec* codec);

    TypeInfo GetClientTypeInfo() override;
    TypeInfo GetStorageTypeInfo() override;
    // Writes 65,535 for an input whose squared length is not within 0.2 of 1.
    void Encode(const void* clientElement, void* storageElement) override;
    // Writes (0, 0, 0) for an invalid code.
    void Decode(const void* storageElement, void* clientElement) override;
    bool IsInvalid(const void* storageElement) override;

    // `count` elements lying the given strides (at least the element sizes) apart, each converted
    // exactly as Encode or Decode converts it, without a call per element. Elements go in
    // ascending order, each read whole before its result is written, so that overlapping runs
    // come out as element-by-element calls leave them.
    void EncodeRun(std::uint64_t count, const unsigned char* normals, std::uint64_t normalStride,
                   unsigned char* codes, std::uint64_t codeStride);
    void DecodeRun(std::uint64_t count, const unsigned char* codes, std::uint64_t codeStride,
                   unsigned char* normals, std::uint64_t normalStride);

private:
    CodecNormal16() = default;
};

}  // namespace Qel::Tessik
