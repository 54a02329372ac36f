#include <spdlog/fmt/fmt.h>
#include <boost/filesystem/operations.hpp>
#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/file_mapping.hpp>
#include <boost/interprocess/mapped_region.hpp>
#include <cstdio>
#include <limits>
#include <string>

#include "Array/ArrayImpl.h"
#include "Array/MappedFileRegistry.h"
#include "File.h"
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

// Why a file could not be prepared, as the error line for the speed logger; empty when there is
// nothing to report. It is logged only once the registry is unlocked, as the logger's sinks may
// be the host's.
struct FilePreparation {
    bool ready = false;
    std::string errorLine;
};

FilePreparation WriteFailure(const char* fileName) {
    const Platform::SystemError error = Platform::LastSystemError();
    return {false, fmt::format("Error: Failed to open \"{}\" for writing (wb). Errno = {}: {}.",
                               fileName, error.number, error.text)};
}

FilePreparation LengthUnreadable(const char* fileName, const boost::system::error_code& error) {
    return {false, fmt::format("Error: Failed to read the length of \"{}\": {}.", fileName,
                               error.message())};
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
// a failure to create or lengthen it refuses the mapping. Only a missing file is created: any
// other failure to read the length (a device, a path that cannot be reached) says nothing about
// the file, and opening it with "wb" would cut it.
FilePreparation EnsureFileLength(const char* fileName, std::uint64_t requiredLength,
                                 bool readOnly) {
    boost::system::error_code error;
    const std::uint64_t length = boost::filesystem::file_size(fileName, error);
    const bool missing = error == boost::system::errc::no_such_file_or_directory;
    if (error && !missing) {
        return LengthUnreadable(fileName, error);
    }
    if (!missing && length >= requiredLength) {
        return {true, {}};
    }
    if (readOnly) {
        return {};
    }
    const bool done =
        missing ? CreateZeroFile(fileName, requiredLength) : LengthenFile(fileName, requiredLength);
    return done ? FilePreparation{true, {}} : WriteFailure(fileName);
}

struct MappedFile {
    ipc::file_mapping* mapping = nullptr;
    ipc::mapped_region* region = nullptr;
};

// Both objects, or neither when the file cannot be mapped.
MappedFile MapFile(const char* fileName, bool readOnly, std::uint64_t offset,
                   std::uint64_t regionLength) {
    const ipc::mode_t mode = readOnly ? ipc::read_only : ipc::read_write;
    MappedFile mapped;
    try {
        mapped.mapping = new ipc::file_mapping(fileName, mode);
        mapped.region = new ipc::mapped_region(*mapped.mapping, mode,
                                               static_cast<ipc::offset_t>(offset), regionLength);
    } catch (const ipc::interprocess_exception& exception) {
        std::printf("%s\n", exception.what());
    }
    if (mapped.region == nullptr || mapped.region->get_address() == nullptr) {
        delete mapped.region;
        delete mapped.mapping;
        return {};
    }
    return mapped;
}

// The file is brought to its length, mapped and registered as one step against the cuts that
// other threads make at release.
MappedFile PrepareAndMapFile(const char* fileName, bool readOnly, std::uint64_t offset,
                             std::uint64_t regionLength) {
    FilePreparation preparation;
    MappedFile mapped;
    {
        const MappedFileRegistry::Lock held;
        preparation = EnsureFileLength(fileName, offset + regionLength, readOnly);
        if (preparation.ready) {
            mapped = MapFile(fileName, readOnly, offset, regionLength);
        }
        if (mapped.region != nullptr) {
            MappedFileRegistry::Add(held, mapped.region, MappedFileRegistry::KeyOf(fileName));
        }
    }
    if (!preparation.errorLine.empty()) {
        GetSpeedLoggerPtr()->error("{}", preparation.errorLine);
    }
    return mapped;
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
    // The name may be one of this array's own text elements, which the release destroys.
    const std::string name = fileName.GetCStr();
    Release();
    const MappedFile mapped = PrepareAndMapFile(name.c_str(), mapReadOnly, offset, regionLength);
    if (mapped.region == nullptr) {
        return nullptr;
    }
    sharedCount = new SharedCount(1);
    data = mapped.region->get_address();
    fileMapping = mapped.mapping;
    mappedRegion = mapped.region;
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
    // Held until the file is cut, so that no other thread maps it in between.
    const MappedFileRegistry::Lock held;
    const bool mappedElsewhere = MappedFileRegistry::RemoveAndCheckOthers(held, mappedRegion);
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
