#include "AlignedMemory.h"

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
    std::uint64_t offset = alignment - rawAddress % alignment;
    if (offset < kHeaderSize) {
        offset += alignment;  // room for the raw address in front
    }
    const std::uintptr_t aligned = rawAddress + offset;
    if (offset < kHeaderSize || offset > alignment + kHeaderSize - 1 || aligned % alignment != 0) {
        std::free(raw);
        return nullptr;
    }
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
