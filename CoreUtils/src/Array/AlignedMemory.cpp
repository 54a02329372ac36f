#include "Array/AlignedMemory.h"

#include <cstdlib>
#include <cstring>

#include "Qel/detail/CheckedArithmetic.h"

namespace Qel {
namespace {

constexpr std::uint64_t kHeaderSize = sizeof(void*);

}  // namespace

void* AlignedCalloc(std::uint64_t size, std::uint64_t alignment) {
    std::uint64_t rawSize = 0;
    if (alignment == 0 || !AddChecked(size, kHeaderSize - 1, rawSize) ||
        !AddChecked(rawSize, alignment, rawSize)) {
        return nullptr;
    }
    void* raw = std::calloc(rawSize, 1);
    if (raw == nullptr) {
        return nullptr;
    }
    const auto rawAddress = reinterpret_cast<std::uintptr_t>(raw);
    // The next multiple of alignment, one further when the raw address does not fit in front.
    std::uint64_t offset = alignment - rawAddress % alignment;
    if (offset < kHeaderSize) {
        offset += alignment;
    }
    if (offset < kHeaderSize) {
        std::free(raw);  // a small alignment leaves no room even one step further
        return nullptr;
    }
    const std::uintptr_t aligned = rawAddress + offset;
    std::memcpy(reinterpret_cast<void*>(aligned - kHeaderSize), &raw, sizeof raw);
    return reinterpret_cast<void*>(aligned);
}

void AlignedFree(void*& pointer) {
    if (pointer == nullptr) {
        return;
    }
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<char*>(pointer) - kHeaderSize, sizeof raw);
    std::free(raw);
    pointer = nullptr;
}

}  // namespace Qel
