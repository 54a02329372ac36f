// Feeds arbitrary text to the spec-string readers of a data map. Whatever a map accepts, its
// written spec string must read back into a map that writes the very same text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Qel/Tessik/DataMap.h"

namespace {

std::string SpecsOf(const Qel::Tessik::DataMap& map) {
    Qel::String specs;
    map.GetAllDataEntrySpecsAsString(specs);
    return specs.GetCStr();
}

void CheckWrittenSpecsReadBack(const Qel::Tessik::DataMap& map) {
    const std::string written = SpecsOf(map);
    if (written.empty()) {
        return;
    }
    Qel::Tessik::DataMap reread;
    if (!reread.SetDataEntrySpecsFromString(written.c_str()).IsOk() || SpecsOf(reread) != written) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The readers take C strings, so the text ends at the first NUL byte.
    const std::string text(reinterpret_cast<const char*>(data), size);

    Qel::Tessik::DataMap map;
    map.SetDataEntrySpecsFromString(text.c_str());
    CheckWrittenSpecsReadBack(map);

    Qel::Tessik::DataMap single;
    single.AddDataEntryFromSpecString(text.c_str());
    CheckWrittenSpecsReadBack(single);

    single.Intersect(map);
    map.CopyAllDataEntrySpecs(single);
    CheckWrittenSpecsReadBack(map);
    return 0;
}
