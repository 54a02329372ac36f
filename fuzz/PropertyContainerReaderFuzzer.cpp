// Feeds arbitrary bytes to the reader of a property container's byte form. Whatever it accepts
// must write a form (unless a field outgrows its 16 bits) that reads back into an equal
// container (unless it holds an entry of the empty name) and writes the very same bytes again.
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

// A name with an empty path segment ("/a") creates an entry of the empty name; its written
// form names that entry "", which Set refuses to create in a fresh container. A list, not
// recursion: the forms nest as deep as the input makes them.
bool HoldsEmptyName(const Qel::PropertyContainer& container) {
    std::vector<const Qel::PropertyContainer*> pending{&container};
    while (!pending.empty()) {
        const Qel::PropertyContainer* next = pending.back();
        pending.pop_back();
        for (auto it = next->Begin(); it != next->End(); ++it) {
            const Qel::PropertyContainer* nested = nullptr;
            if (*it.GetName() == '\0') {
                return true;
            }
            if (it.IsPropertyContainer() && it.Get(nested).IsOk()) {
                pending.push_back(nested);
            }
        }
    }
    return false;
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
    if (!second.Deserialize(form).IsOk()) {
        if (!HoldsEmptyName(first)) {
            __builtin_trap();
        }
        return 0;
    }
    Qel::Array again;
    if (!(second == first) || !second.Serialize(again).IsOk() || BytesOf(again) != BytesOf(form)) {
        __builtin_trap();
    }
    return 0;
}
