#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "ComponentText.h"
#include "Qel/CastHelper.h"
#include "Qel/DataEntry.h"
#include "TypeDispatch.h"

namespace Qel {
namespace {

constexpr const char* kFunction = "Qel::DataEntry::CopyDataWithCasting";

// Reads a decimal integer the way "%d" does (leading whitespace, an optional sign, digits). A
// number that does not fit 32 bits is not read at all, so its text names no dimensions.
bool ReadDimension(const char*& cursor, std::int32_t& value) {
    while (detail::IsWhitespace(*cursor)) {
        ++cursor;
    }
    const bool negative = *cursor == '-';
    if (*cursor == '-' || *cursor == '+') {
        ++cursor;
    }
    if (*cursor < '0' || *cursor > '9') {
        return false;
    }
    std::int64_t magnitude = 0;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; *cursor >= '0' && *cursor <= '9'; ++cursor) {
        magnitude = magnitude * 10 + (*cursor - '0');
        if (magnitude > kLimit) {
            return false;
        }
    }
    if (!negative && magnitude == kLimit) {
        return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

struct Dimensions {
    std::int32_t rows;
    std::int32_t cols;
};

// Components are handled through typed pointers, so a caller buffer that is not aligned for its
// component type (a payload inside a byte stream, say) is staged through aligned storage.
class AlignedStage {
public:
    AlignedStage(const TypeInfo& type, const void* buffer) {
        // Texts are String objects, never raw bytes, and are never staged.
        const std::uint64_t alignment = type.IsString() ? 1 : type.GetComponentSize();
        if (alignment > 1 && reinterpret_cast<std::uintptr_t>(buffer) % alignment != 0) {
            storage.reset(new std::uint64_t[(type.GetByteSize() + 7) / 8]);
            size = type.GetByteSize();
        }
    }
    bool IsStaged() const { return storage != nullptr; }
    void* Get() const { return storage.get(); }
    std::uint64_t Size() const { return size; }

private:
    std::unique_ptr<std::uint64_t[]> storage;
    std::uint64_t size = 0;
};

Status Dispatch(const TypeInfo& srcType, const void* src, const TypeInfo& dstType, void* dst,
                std::uint64_t count) {
    return detail::VisitTypeId(
        srcType.GetTypeId(),
        [&](auto fromTag) {
            using From = typename decltype(fromTag)::type;
            return CastCopyTemplate(static_cast<const From*>(src), dstType, dst, count);
        },
        [] { return QEL_FAILURE(nullptr, kFunction); });
}

Status CopyAligned(const TypeInfo& srcType, const void* src, const TypeInfo& dstType, void* dst,
                   std::uint64_t count) {
    AlignedStage source(srcType, src);
    AlignedStage destination(dstType, dst);
    if (source.IsStaged()) {
        std::memcpy(source.Get(), src, source.Size());
    }
    const Status result = Dispatch(srcType, source.IsStaged() ? source.Get() : src, dstType,
                                   destination.IsStaged() ? destination.Get() : dst, count);
    if (result.IsOk() && destination.IsStaged()) {
        std::memcpy(dst, destination.Get(), destination.Size());
    }
    return result;
}

}  // namespace

bool DataEntry::GetStringDimensions(const String& text, std::int32_t& rows, std::int32_t& cols) {
    const char* cursor = text.GetCStr();
    if (*cursor != '[') {
        rows = 1;
        cols = 1;
        return true;
    }
    ++cursor;
    if (!ReadDimension(cursor, rows) || *cursor != ',') {
        return false;
    }
    ++cursor;
    return ReadDimension(cursor, cols);
}

Status DataEntry::CopyDataWithCasting(const TypeInfo& srcType, const void* src,
                                      const TypeInfo& dstType, void* dst) {
    if (static_cast<std::uint32_t>(srcType.GetTypeId()) >= kNumTypeIds) {
        return QEL_FAILURE(nullptr, kFunction);
    }
    Dimensions dimensions{srcType.GetNumRows(), srcType.GetNumCols()};
    if (srcType.IsString()) {
        const String& text = *static_cast<const String*>(src);
        if (!GetStringDimensions(text, dimensions.rows, dimensions.cols)) {
            const std::string message =
                std::string("Could not parse string dimensions from ") + text.GetCStr();
            return QEL_FAILURE(message.c_str(), kFunction);
        }
    }
    if (dstType.IsString()) {
        char prefix[32];
        std::snprintf(prefix, sizeof(prefix), "[%d,%d]", dimensions.rows, dimensions.cols);
        *static_cast<String*>(dst) = prefix;
    } else if (dimensions.rows != dstType.GetNumRows() || dimensions.cols != dstType.GetNumCols()) {
        return QEL_FAILURE(nullptr, kFunction);
    }
    // A text copied to text does not use the count, and its dimensions may be negative.
    const std::uint64_t count =
        dimensions.rows > 0 && dimensions.cols > 0
            ? std::uint64_t(dimensions.rows) * std::uint64_t(dimensions.cols)
            : 0;
    return CopyAligned(srcType, src, dstType, dst, count);
}

}  // namespace Qel
