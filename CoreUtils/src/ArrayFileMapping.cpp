#include <boost/filesystem/operations.hpp>
#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/file_mapping.hpp>
#include <boost/interprocess/mapped_region.hpp>
#include <cstdio>
#include <limits>
#include <string>

#include "ArrayImpl.h"
#include "File.h"
#include "MappedFileRegistry.h"
#include "Qel/SpeedLogger.h"
#include "Qel/detail/CheckedArithmetic.h"

namespace Qel {
namespace {

namespace ipc = boost::interprocess;

constexpr const char* kShrinkFunction = "Qel::Array::Impl::ShrinkToSize";
constexpr const char* kShrinkOpenFailed =
    "Faild to shrink file-mapped storage. Could not open the file.";
constexpr const char* kShrinkFailed = "Faild to shrink file-mapped storage.";
constexpr const char* kSharedShrinkWarning =
    "Warning: Shrinking a file that someone else references (?).";

// The mapping takes a signed file offset.
constexpr std::uint64_t kMaxFileLength =
    static_cast<std::uint64_t>(std::numeric_limits<ipc::offset_t>::max());

void LogWriteFailure(const char* fileName) {
    const Platform::SystemError error = Platform::LastSystemError();
    GetSpeedLoggerPtr()->error("Error: Failed to open \"{}\" for writing (wb). Errno = {}: {}.",
                               fileName, error.number, error.text);
}

// A new file of the given length that reads as zeros: one zero byte at its last position.
bool CreateZeroFile(const char* fileName, std::uint64_t length) {
    Platform::File file(fileName, "wb");
    const char zero = 0;
    return file.IsOpen() && file.SeekTo(length - 1) && file.Write(&zero, 1) && file.Close();
}

// Lengthening in place keeps every byte the file had; the new ones read as zeros.
bool LengthenFile(const char* fileName, std::uint64_t length) {
    Platform::File file(fileName, "r+b");
    return file.IsOpen() && file.SetLength(length) && file.Close();
}

// A file that ended before the mapped region would fault on the first access past its end, so
// a failure to create or lengthen it refuses the mapping.
bool EnsureFileLength(const char* fileName, std::uint64_t requiredLength, bool readOnly) {
    boost::system::error_code error;
    const std::uint64_t length = boost::filesystem::file_size(fileName, error);
    if (!error && length >= requiredLength) {
        return true;
    }
    if (readOnly) {
        return false;
    }
    const bool done =
        error ? CreateZeroFile(fileName, requiredLength) : LengthenFile(fileName, requiredLength);
    if (!done) {
        LogWriteFailure(fileName);
    }
    return done;
}

// Only called when no other mapping of this process covers the file (MappedFileRegistry).
void CutFile(const std::string& fileName, std::uint64_t length) {
    Platform::File file(fileName.c_str(), "r+b");
    file.SetLength(length);  // a file that cannot be cut keeps its length
}

}  // namespace

void* Array::Impl::SetCapacityFileMapped(const String& fileName, bool mapReadOnly,
                                         const TypeInfo& type, std::uint64_t offset,
                                         std::uint64_t count, std::uint64_t elementStride,
                                         bool deleteOnRelease) {
    // Text elements are objects holding heap pointers: a file cannot hold them.
    if (!type.IsValid() || type.IsString() || count == 0 || fileName.IsEmpty()) {
        return nullptr;
    }
    const std::uint64_t resolvedStride = elementStride == 0 ? ElementSize(type) : elementStride;
    std::uint64_t regionLength = 0;
    std::uint64_t requiredLength = 0;
    if (resolvedStride < ElementSize(type) ||
        !MultiplyChecked(count, resolvedStride, regionLength) ||
        !AddChecked(offset, regionLength, requiredLength) || requiredLength > kMaxFileLength) {
        return nullptr;
    }
    Release();
    const char* name = fileName.GetCStr();
    if (!EnsureFileLength(name, requiredLength, mapReadOnly)) {
        return nullptr;
    }
    const ipc::mode_t mode = mapReadOnly ? ipc::read_only : ipc::read_write;
    ipc::file_mapping* mapping = nullptr;
    ipc::mapped_region* region = nullptr;
    try {
        mapping = new ipc::file_mapping(name, mode);
        region = new ipc::mapped_region(*mapping, mode, static_cast<ipc::offset_t>(offset),
                                        regionLength);
    } catch (const ipc::interprocess_exception& exception) {
        delete region;
        delete mapping;
        std::printf("%s\n", exception.what());
        return nullptr;
    }
    if (region->get_address() == nullptr) {
        delete region;
        delete mapping;
        return nullptr;
    }
    MappedFileRegistry::Add(region, MappedFileRegistry::KeyOf(name));
    sharedCount = new SharedCount(1);
    data = region->get_address();
    fileMapping = mapping;
    mappedRegion = region;
    fileOffset = offset;
    readOnly = mapReadOnly;
    size = count;
    capacity = count;
    elementType = type;
    stride = resolvedStride;
    alignment = 0;
    deleteFileOnRelease = deleteOnRelease && !mapReadOnly;
    return data;
}

void Array::Impl::ReleaseFileMapping() {
    const std::string fileName = GetFileName();
    const bool mappedElsewhere = MappedFileRegistry::RemoveAndCheckOthers(mappedRegion);
    delete mappedRegion;
    mappedRegion = nullptr;
    delete fileMapping;
    fileMapping = nullptr;
    if (readOnly) {
        return;
    }
    if (deleteFileOnRelease) {
        boost::system::error_code ignored;
        boost::filesystem::remove(fileName, ignored);
    } else if (size < capacity && !mappedElsewhere) {
        CutFile(fileName, fileOffset + size * stride);
    }
}

Status Array::Impl::ShrinkToSize() {
    if (!IsFileMapped() || size == 0 || size >= capacity || readOnly) {
        return QEL_SUCCESS(kShrinkFunction);
    }
    const bool shared = sharedCount->load() > 1;
    if (shared) {
        std::printf("%s", kSharedShrinkWarning);
    }
    const bool keepDeleteOnRelease = deleteFileOnRelease;
    deleteFileOnRelease = false;
    const String fileName = GetFileName();
    const TypeInfo type = elementType;
    const std::uint64_t offset = fileOffset;
    const std::uint64_t elementStride = stride;
    const std::uint64_t used = size;
    Release();  // the only holder cuts the file here
    if (shared) {
        // The other holders still map the whole file, so it keeps its length (see CutFile).
        Platform::File file(fileName.GetCStr(), "r+b");
        if (!file.IsOpen()) {
            return QEL_FAILURE(kShrinkOpenFailed, kShrinkFunction);
        }
    }
    if (SetCapacityFileMapped(fileName, false, type, offset, used, elementStride,
                              keepDeleteOnRelease) == nullptr) {
        return QEL_FAILURE(kShrinkFailed, kShrinkFunction);
    }
    return QEL_SUCCESS(kShrinkFunction);
}

const char* Array::Impl::GetFileName() const {
    return fileMapping != nullptr ? fileMapping->get_name() : "";
}

}  // namespace Qel
