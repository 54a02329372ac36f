#include "Qel/Array.h"

#include <atomic>

#include "Array/ArrayImpl.h"

namespace Qel {
namespace {

// Live handles; a count for diagnostics only.
std::atomic<std::uint64_t> numLiveHandles{0};

}  // namespace

// Built when the library is loaded, ahead of the other statics of the library, so that none of
// their initialisers can meet it unbuilt.
const Array EmptyArray __attribute__((init_priority(101)));

Array::Array() : impl(new Impl) {
    ++numLiveHandles;
}

Array::Array(const Array& other) : impl(new Impl) {
    *impl = *other.impl;
    ++numLiveHandles;
}

Array::~Array() {
    impl->Release();
    delete impl;
    --numLiveHandles;
}

Array& Array::operator=(const Array& other) {
    if (this != &other) {
        *impl = *other.impl;
    }
    return *this;
}

void Array::Detach() {
    impl->Detach();
}

void* Array::SetCapacity(const TypeInfo& type, std::uint64_t count, std::uint64_t alignment) {
    return impl->SetCapacity(type, count, alignment);
}

Status Array::SetCapacityExternal(const TypeInfo& type, std::uint64_t count, void* data,
                                  std::uint64_t stride) {
    return impl->SetCapacityExternal(type, count, data, stride);
}

void* Array::SetCapacityFileMapped(const String& fileName, bool readOnly, const TypeInfo& type,
                                   std::uint64_t fileOffset, std::uint64_t count,
                                   std::uint64_t stride, bool deleteFileOnRelease) {
    return impl->SetCapacityFileMapped(fileName, readOnly, type, fileOffset, count, stride,
                                       deleteFileOnRelease);
}

Status Array::ShrinkToSize() {
    return impl->ShrinkToSize();
}

Status Array::SetSize(std::uint64_t size) {
    return impl->SetSize(size);
}

void Array::Clear() {
    impl->size = 0;
}

void Array::ClearValues() {
    impl->ClearValues();
}

Status Array::CopyFrom(const Array& source, const Array& selection) {
    return Impl::Copy(*source.impl, *impl, *selection.impl);
}

Status Array::CopyTo(Array& destination, const Array& selection) const {
    return Impl::Copy(*impl, *destination.impl, *selection.impl);
}

std::uint64_t Array::GetSize() const {
    return impl->size;
}

std::uint64_t Array::GetCapacity() const {
    return impl->capacity;
}

std::uint64_t Array::GetStride() const {
    return impl->stride;
}

std::uint64_t Array::GetAlignment() const {
    return impl->alignment;
}

bool Array::IsEmpty() const {
    return impl->size == 0;
}

bool Array::HasAlignment(std::uint64_t alignment) const {
    return impl->alignment == alignment;
}

bool Array::HoldsType(const TypeInfo& type) const {
    return impl->data != nullptr && impl->elementType == type;
}

bool Array::OwnsData() const {
    return impl->sharedCount != nullptr && impl->fileMapping == nullptr;
}

const char* Array::GetFileName() const {
    return impl->GetFileName();
}

void* Array::GetDataPtr() const {
    return impl->data;
}

void* Array::GetDataPtr(const TypeInfo& type, std::uint64_t& stride) const {
    return impl->GetTypedData(type, stride);
}

std::uint64_t Array::GetNumInstances() {
    return numLiveHandles;
}

std::uint64_t Array::GetNumImplInstances() {
    return Impl::numLive;
}

}  // namespace Qel
