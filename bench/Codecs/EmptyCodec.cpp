/*
 * Supplies one shared codec whose Encode and Decode ignore both pointers, so the caller's output
 * buffer keeps whatever it held before.
 */
#include "EmptyCodec.h"

namespace CodecBenchmarks {
namespace {

class EmptyCodec final : public Qel::Tessik::IfcCodec {
public:
    Qel::TypeInfo GetClientTypeInfo() override { return {}; }
    Qel::TypeInfo GetStorageTypeInfo() override { return {}; }
    void Encode(const void*, void*) override {}
    void Decode(const void*, void*) override {}
    bool IsInvalid(const void*) override { return true; }
};

}  // namespace

Qel::Tessik::IfcCodec& GetEmptyCodec() {
    // Constructed on the first call; the returned reference stays valid until static destruction
    // at program exit.
    static EmptyCodec codec;
    return codec;
}

}  // namespace CodecBenchmarks
