#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "Conversion/ComponentText.h"
#include "Qel/CastHelper.h"

namespace Qel {

template <typename From>
Status CastHelper<From, String>::Copy(const From* src, String* dst, std::uint64_t count) {
    std::string text = dst->GetCStr();
    for (std::uint64_t i = 0; i < count; ++i) {
        if (i != 0) {
            text += ' ';
        }
        detail::AppendComponent(text, src[i]);
    }
    // A String ends at its first NUL, so a u8 component 0 ends the text there.
    *dst = text.c_str();
    return QEL_CONVERSION_SUCCESS(kFunction);
}

template <typename To>
Status CastHelper<String, To>::Copy(const String* src, To* dst, std::uint64_t count) {
    std::string dimensions;
    std::string values;
    const Status split = SplitString(*src, dimensions, values);
    if (!split.IsOk()) {
        return split;
    }
    // Every component takes a character at least, so a run longer than the text cannot be there;
    // refusing it at once keeps the count from choosing the size of the buffer below.
    if (count > values.size()) {
        return QEL_CONVERSION_FAILURE(nullptr, kFunction);
    }
    // Read into a buffer of our own: a refused text leaves the destination untouched.
    const auto components = std::make_unique<To[]>(count);
    std::string rebuilt = dimensions;
    const char* cursor = values.data();
    const char* const end = cursor + values.size();
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!detail::ReadComponent(cursor, end, components[i])) {
            return QEL_CONVERSION_FAILURE(nullptr, kFunction);
        }
        if (i != 0) {
            rebuilt += ' ';
        }
        detail::AppendComponent(rebuilt, components[i]);
    }
    // Only the written form is accepted, so that every accepted text reads back unchanged.
    if (rebuilt != src->GetCStr()) {
        return QEL_CONVERSION_FAILURE(nullptr, kFunction);
    }
    std::copy(components.get(), components.get() + count, dst);
    return QEL_CONVERSION_SUCCESS(kFunction);
}

Status CastHelper<String, String>::Copy(const String* src, String* dst, std::uint64_t) {
    *dst = *src;
    return QEL_CONVERSION_SUCCESS(kFunction);
}

Status SplitString(const String& text, std::string& dimensions, std::string& values) {
    static constexpr const char* kFunction = "Qel::SplitString";
    dimensions.clear();
    values.clear();
    const std::string whole = text.GetCStr();
    if (whole.empty() || whole.front() != '[') {
        values = whole;
        return QEL_CONVERSION_SUCCESS(kFunction);
    }
    const std::size_t close = whole.find(']');
    if (close == std::string::npos) {
        return QEL_CONVERSION_FAILURE("SplitString: improperly formatted dimensions in string",
                                      kFunction);
    }
    dimensions = whole.substr(0, close + 1);
    values = whole.substr(close + 1);
    return QEL_CONVERSION_SUCCESS(kFunction);
}

#define QEL_INSTANTIATE_TEXT_CASTS(T)      \
    template struct CastHelper<T, String>; \
    template struct CastHelper<String, T>;
QEL_INSTANTIATE_TEXT_CASTS(bool)
QEL_INSTANTIATE_TEXT_CASTS(std::uint8_t)
QEL_INSTANTIATE_TEXT_CASTS(std::int8_t)
QEL_INSTANTIATE_TEXT_CASTS(std::uint16_t)
QEL_INSTANTIATE_TEXT_CASTS(std::int16_t)
QEL_INSTANTIATE_TEXT_CASTS(std::uint32_t)
QEL_INSTANTIATE_TEXT_CASTS(std::int32_t)
QEL_INSTANTIATE_TEXT_CASTS(std::uint64_t)
QEL_INSTANTIATE_TEXT_CASTS(std::int64_t)
QEL_INSTANTIATE_TEXT_CASTS(float)
QEL_INSTANTIATE_TEXT_CASTS(double)
#undef QEL_INSTANTIATE_TEXT_CASTS

}  // namespace Qel
