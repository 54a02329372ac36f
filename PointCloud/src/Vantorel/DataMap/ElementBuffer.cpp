/*
 * Allocates, enlarges and frees the raw memory behind entry elements, constructing and destroying
 * the texts in it by hand. A buffer does not store its type or count, so Release and Grow must get
 * the values it was allocated with.
 */
#include "DataMap/ElementBuffer.h"

#include <cstring>
#include <new>

#include "DataMap/ElementCopy.h"
#include "Qel/detail/CheckedArithmetic.h"

namespace Qel::Tessik::ElementBuffer {
namespace {

// Refuses a zero count, an invalid type, a product that overflows and a size beyond PTRDIFF_MAX,
// past which pointer differences could not be represented.
bool ByteSize(const TypeInfo& type, std::uint64_t count, std::uint64_t& bytes) {
    return type.IsValid() && count > 0 && MultiplyChecked(count, type.GetByteSize(), bytes) &&
           bytes <= static_cast<std::uint64_t>(PTRDIFF_MAX);
}

String* AsTexts(void* data) {
    return static_cast<String*>(data);
}

}  // namespace

void* Allocate(const TypeInfo& type, std::uint64_t count) {
    std::uint64_t bytes = 0;
    if (!ByteSize(type, count, bytes)) {
        return nullptr;
    }
    void* data = ::operator new(bytes, std::nothrow);
    if (data == nullptr) {
        return nullptr;
    }
    if (type.IsString()) {
        // An element may hold several texts: 5 elements of 3 components need 15 constructor calls.
        const std::uint64_t texts = count * type.GetNumComponents();
        for (std::uint64_t i = 0; i < texts; ++i) {
            new (AsTexts(data) + i) String();
        }
    } else {
        std::memset(data, 0, bytes);
    }
    return data;
}

void* Grow(const TypeInfo& type, void* data, std::uint64_t oldCount, std::uint64_t newCount) {
    void* grown = newCount > oldCount ? Allocate(type, newCount) : nullptr;
    // A copy result of 0 means failure; the new buffer is then released with its own count, the
    // old one below with the old count.
    const bool kept = grown == nullptr || data == nullptr ||
                      CopyElements(oldCount, type, data, 0, type, grown, 0, false, nullptr) != 0;
    if (!kept) {
        Release(type, grown, newCount);
        grown = nullptr;
    }
    Release(type, data, oldCount);
    return grown;
}

void Release(const TypeInfo& type, void* data, std::uint64_t count) {
    if (data == nullptr) {
        return;
    }
    if (type.IsString()) {
        const std::uint64_t texts = count * type.GetNumComponents();
        for (std::uint64_t i = 0; i < texts; ++i) {
            AsTexts(data)[i].~String();
        }
    }
    ::operator delete(data);
}

}  // namespace Qel::Tessik::ElementBuffer
