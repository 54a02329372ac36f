// Feeds arbitrary bytes to the reader of a property container's byte form. Whatever it accepts
// must write a form (unless a field outgrows its 16 bits) that reads back into an equal
// container and writes the very same bytes again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Qel/Array.h"
#include "Qel/PropertyContainer.h"

namespace {

const Qel::TypeInfo kByte = Qel::TypeInfo::Make<std::uint8_t>(1, 1);

Qel::Array ArrayOf(const std::uint8_t* data, std::size_t size) {
    Qel::Array array;
    void* storage = array.SetCapacity(kByte, std::max<std::size_t>(size, 1), 0);
    if (storage == nullptr || !array.SetSize(size).IsOk()) {
        __builtin_trap();
    }
    if (size > 0) {
        std::memcpy(storage, data, size);
    }
    return array;
}

std::vector<std::uint8_t> BytesOf(const Qel::Array& array) {
    const auto* first = static_cast<const std::uint8_t*>(array.GetDataPtr());
    return {first, first + array.GetSize()};
}

bool IsOversized(const Qel::Status& status) {
    return std::strcmp(status.GetMessage(), "Property container too large for its byte form.") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Qel::PropertyContainer first;
    if (!first.Deserialize(ArrayOf(data, size)).IsOk()) {
        return 0;
    }
    Qel::Array form;
    const Qel::Status written = first.Serialize(form);
    if (!written.IsOk()) {
        if (!IsOversized(written)) {
            __builtin_trap();
        }
        return 0;
    }
    Qel::PropertyContainer second;
    Qel::Array again;
    if (!second.Deserialize(form).IsOk() || !(second == first) || !second.Serialize(again).IsOk() ||
        BytesOf(again) != BytesOf(form)) {
        __builtin_trap();
    }
    return 0;
}
