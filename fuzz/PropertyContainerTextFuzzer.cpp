// Reads arbitrary texts into every element type through a property container. Whatever text is
// accepted must be the written form of the value it gave: writing that value back to text and
// reading it again must give the same bits and the same value part.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Qel/CastHelper.h"
#include "Qel/PropertyContainer.h"

namespace {

using Qel::PropertyContainer;
using Qel::String;
using Qel::TypeIdEnum;
using Qel::TypeInfo;

const TypeInfo kText = TypeInfo::Make<String>(1, 1);

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

std::string ValuePart(const String& text) {
    std::string dimensions;
    std::string values;
    Check(Qel::SplitString(text, dimensions, values).IsOk());
    return values;
}

void RoundTrip(const String& text, const TypeInfo& type) {
    PropertyContainer container;
    Check(container.Set("text", kText, &text).IsOk());
    std::uint64_t value[256 * 2] = {};
    if (!container.Get("text", type, value).IsOk()) {
        return;
    }
    Check(container.Set("value", type, value).IsOk());
    String written;
    Check(container.Get("value", kText, &written).IsOk());
    Check(ValuePart(written) == ValuePart(text));
    std::uint64_t again[256 * 2] = {};
    Check(container.Get("text", type, again).IsOk());
    PropertyContainer reread;
    Check(reread.Set("text", kText, &written).IsOk());
    Check(reread.Get("text", type, again).IsOk());
    Check(std::memcmp(value, again, type.GetByteSize()) == 0);
}

}  // namespace

// The first byte chooses the dimensions (up to 8 x 2); the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const auto rows = static_cast<std::uint8_t>((data[0] & 7) + 1);
    const auto cols = static_cast<std::uint8_t>(((data[0] >> 3) & 1) + 1);
    const String text(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    for (int id = static_cast<int>(TypeIdEnum::Bool); id <= static_cast<int>(TypeIdEnum::Float64);
         ++id) {
        RoundTrip(text, TypeInfo(static_cast<TypeIdEnum>(id), rows, cols));
    }
    // Text to text copies whatever scans, unchanged.
    PropertyContainer container;
    if (container.Set("text", TypeInfo::Make<String>(rows, cols), &text).IsOk()) {
        String copied;
        if (container.Get("text", kText, &copied).IsOk()) {
            Check(copied == text);
        }
    }
    return 0;
}
