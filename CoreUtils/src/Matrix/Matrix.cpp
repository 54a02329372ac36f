#include "Qel/Matrix.h"

#include <array>
#include <atomic>

#include "Matrix/MatrixImpl.h"

namespace Qel {
namespace {

std::atomic<std::uint64_t> numLiveHandles{0};

// Channels per pixel format code.
constexpr std::array<std::uint8_t, 8> kChannelsOfFormat{1, 3, 4, 3, 4, 4, 4, 0};

}  // namespace

Matrix::Matrix() : impl(new Impl) {
    ++numLiveHandles;
}

Matrix::Matrix(const Matrix& other) : impl(new Impl) {
    ++numLiveHandles;
    *impl = *other.impl;
}

Matrix::~Matrix() {
    delete impl;
    --numLiveHandles;
}

Matrix& Matrix::operator=(const Matrix& other) {
    *impl = *other.impl;
    return *this;
}

Status Matrix::SetCapacity(const TypeInfo& type, std::uint64_t numRows, std::uint64_t numCols,
                           std::uint64_t alignment, bool alignRows) {
    return impl->SetCapacity(type, numRows, numCols, alignment, alignRows);
}

Status Matrix::SetCapacityExternal(const TypeInfo& type, std::uint64_t numRows,
                                   std::uint64_t numCols, std::uint64_t numRowBytes, void* data) {
    return impl->SetCapacityExternal(type, numRows, numCols, numRowBytes, data);
}

Status Matrix::SetCapacityFileMapped(const String& fileName, bool readOnly, const TypeInfo& type,
                                     std::uint64_t fileOffset, std::uint64_t numRows,
                                     std::uint64_t numCols, std::uint64_t numRowBytes,
                                     bool deleteFileOnRelease) {
    return impl->SetCapacityFileMapped(fileName, readOnly, type, fileOffset, numRows, numCols,
                                       numRowBytes, deleteFileOnRelease);
}

void Matrix::SetAlignment(std::uint64_t alignment, bool alignRows) {
    impl->SetAlignment(alignment, alignRows);
}

std::uint64_t Matrix::GetNumRows() const {
    return impl->numRows;
}
std::uint64_t Matrix::GetNumCols() const {
    return impl->numCols;
}
std::uint64_t Matrix::GetNumRowBytes() const {
    return impl->numRowBytes;
}

std::uint8_t* Matrix::GetRow(std::uint64_t row) {
    return impl->data == nullptr ? nullptr : impl->data + row * impl->numRowBytes;
}

const std::uint8_t* Matrix::GetRow(std::uint64_t row) const {
    return impl->data == nullptr ? nullptr : impl->data + row * impl->numRowBytes;
}

const TypeInfo& Matrix::GetTypeInfo() const {
    return impl->elementType;
}
unsigned Matrix::GetNumChannels() const {
    return impl->elementType.GetNumRows();
}
PropertyContainer& Matrix::GetProperties() {
    return impl->properties;
}
void Matrix::SetProperties(const PropertyContainer& properties) {
    impl->properties = properties;
}

std::uint64_t Matrix::GetAlignment() const {
    return impl->storage.GetAlignment();
}
bool Matrix::HasAlignment(std::uint64_t alignment) const {
    return impl->storage.HasAlignment(alignment);
}

bool Matrix::IsRowAligned() const {
    const std::uint64_t alignment = impl->storage.GetAlignment();
    return alignment != 0 && impl->numRowBytes % alignment == 0;
}

bool Matrix::IsEmpty() const {
    return impl->storage.IsEmpty();
}
std::uint64_t Matrix::GetNumBytes() const {
    return impl->storage.GetSize();
}
bool Matrix::OwnsData() const {
    return impl->storage.OwnsData();
}
const char* Matrix::GetFileName() const {
    return impl->storage.GetFileName();
}

std::uint64_t Matrix::GetNumInstances() {
    return numLiveHandles;
}
std::uint64_t Matrix::GetNumImplInstances() {
    return Impl::numLive;
}

std::uint8_t Matrix::GetNumChannelsOfFormat(std::int32_t format) {
    const bool known = format >= 0 && static_cast<std::size_t>(format) < kChannelsOfFormat.size();
    return known ? kChannelsOfFormat[static_cast<std::size_t>(format)] : 0;
}

}  // namespace Qel
