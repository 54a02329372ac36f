/*
 * Turns spec strings into data map entries and back, and copies or intersects the specs of two
 * maps. Text goes through ParseSpecString into a fresh EntrySpec, which AddEntry hands to the map;
 * specs taken from another map skip the text and go through AddEntryLike. Only names, types and
 * codec names travel on these two paths, no elements. What AddDataEntry reports is passed on to
 * the caller unchanged.
 */
#include <iterator>
#include <string>

#include "DataMap/DataMapData.h"
#include "Qel/Tessik/DataMap.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kAddFromSpecStringFunction =
    "Qel::Tessik::DataMap::AddDataEntryFromSpecString";
constexpr const char* kSetSpecsFromStringFunction =
    "Qel::Tessik::DataMap::SetDataEntrySpecsFromString";
constexpr const char* kCopyAllSpecsFunction = "Qel::Tessik::DataMap::CopyAllDataEntrySpecs";
constexpr const char* kCopySingleSpecFunction = "Qel::Tessik::DataMap::CopySingleDataEntrySpec";

// What one entry's spec string says; the storage type stays invalid without a codec.
struct EntrySpec {
    String name;
    TypeInfo clientType;
    TypeInfo storageType;
    String codecName;
};

// Reads the half-open range [begin, end) of the text; FromString alone decides whether it names a
// type.
bool ReadType(const std::string& text, std::size_t begin, std::size_t end, TypeInfo& type) {
    return type.FromString(text.substr(begin, end - begin).c_str());
}

// "name:client;" or "name:client,storage,codec;" with exactly one ';', at the end, into a fresh
// spec. Nothing is trimmed; commas are looked for only behind the colon, so names may hold them.
bool ParseSpecString(const std::string& text, EntrySpec& spec) {
    // For "n:A,B,c;" the colon is at 1, the commas at 3 and 5 and the semicolon at 7, so the
    // client type is "A", the storage type "B" and the codec name the one character from 6.
    const std::size_t colon = text.find(':');
    const std::size_t semicolon = text.find(';');
    if (colon == std::string::npos || semicolon == std::string::npos ||
        semicolon != text.size() - 1) {
        return false;
    }
    const std::size_t firstComma = text.find(',', colon + 1);
    const std::size_t clientEnd = firstComma != std::string::npos ? firstComma : semicolon;
    // A failure here or further down can leave the spec partly filled, so callers drop it when the
    // result is false.
    if (!ReadType(text, colon + 1, clientEnd, spec.clientType)) {
        return false;
    }
    if (firstComma == std::string::npos) {
        spec.name = text.substr(0, colon);
        return true;
    }
    const std::size_t secondComma = text.find(',', firstComma + 1);
    if (secondComma == std::string::npos ||
        !ReadType(text, firstComma + 1, secondComma, spec.storageType)) {
        return false;
    }
    spec.name = text.substr(0, colon);
    // Runs to the semicolon, so a third comma would become part of the codec name.
    spec.codecName = text.substr(secondComma + 1, semicolon - secondComma - 1);
    return !spec.name.IsEmpty() && !spec.codecName.IsEmpty();
}

Status AddEntry(DataMapData& map, const EntrySpec& spec) {
    return map.AddDataEntry(spec.name.GetCStr(), spec.clientType, spec.storageType,
                            spec.codecName.GetCStr());
}

Status AddEntryLike(DataMapData& map, const std::string& name, const DataEntry& model) {
    return map.AddDataEntry(name.c_str(), model.GetClientType(), model.GetStorageType(),
                            model.GetCodecName().GetCStr());
}

}  // namespace

Status DataMap::AddDataEntryFromSpecString(const String& spec) {
    EntrySpec parsed;
    if (!ParseSpecString(spec.GetCStr(), parsed)) {
        return QEL_FAILURE("Unable to parse spec string.", kAddFromSpecStringFunction);
    }
    return AddEntry(*data, parsed);
}

Status DataMap::SetDataEntrySpecsFromString(const char* specs) {
    if (specs == nullptr || specs[0] == '\0') {
        return QEL_FAILURE(nullptr, kSetSpecsFromStringFunction);
    }
    const std::string text(specs);
    // Without this check the loop would not run once and text holding no spec would count as
    // success.
    if (text.find(';') == std::string::npos) {
        return QEL_FAILURE(nullptr, kSetSpecsFromStringFunction);
    }
    // Each piece runs up to and including the next ';'; text behind the last one is ignored.
    std::size_t begin = 0;
    // "a:T;b:U;" gives "a:T;" with end at 3, then "b:U;" from 4 to 7. Entries added before a piece
    // fails stay in the map.
    for (std::size_t end = text.find(';'); end != std::string::npos; end = text.find(';', begin)) {
        EntrySpec parsed;
        if (!ParseSpecString(text.substr(begin, end + 1 - begin), parsed)) {
            return QEL_FAILURE(nullptr, kSetSpecsFromStringFunction);
        }
        const Status added = AddEntry(*data, parsed);
        if (!added.IsOk()) {
            return added;
        }
        begin = end + 1;
    }
    return QEL_SUCCESS(kSetSpecsFromStringFunction);
}

bool DataMap::GetAllDataEntrySpecsAsString(String& specs) const {
    // Cleared first, so the caller gets an empty string, not an old one, when an entry fails. A
    // map without entries also returns false.
    specs.Clear();
    std::string all;
    std::string one;
    for (const auto& [name, entry] : data->entries) {
        if (!entry->GetSpecAsString(one, true)) {
            return false;
        }
        all += one;
    }
    specs = all;
    return !all.empty();
}

Status DataMap::CopyAllDataEntrySpecs(const DataMap& other) {
    if (this == &other) {
        // Clearing first would leave nothing to copy from.
        return other.empty() ? QEL_FAILURE(nullptr, kCopyAllSpecsFunction)
                             : CopyAllDataEntrySpecs(DataMap(other));
    }
    // From here on the old entries are gone, even when the other map turns out to be empty. A
    // failed add clears again, so the result is either the full set of specs or none.
    clear();
    if (other.empty()) {
        return QEL_FAILURE(nullptr, kCopyAllSpecsFunction);
    }
    for (const auto& [name, entry] : other.data->entries) {
        const Status added = AddEntryLike(*data, name, *entry);
        if (!added.IsOk()) {
            clear();
            return added;
        }
    }
    return QEL_SUCCESS(kCopyAllSpecsFunction);
}

Status DataMap::CopySingleDataEntrySpec(const char* name, const DataMap& other) {
    const DataEntry* theirs = other.data->FindEntry(name);
    if (theirs == nullptr) {
        return QEL_FAILURE(nullptr, kCopySingleSpecFunction);
    }
    const DataEntry* ours = data->FindEntry(name);
    if (ours == nullptr) {
        return AddEntryLike(*data, name, *theirs);
    }
    // An entry already here is never changed: the same spec counts as success, a different one as
    // failure.
    return ours->HasSameSpec(*theirs) ? QEL_SUCCESS(kCopySingleSpecFunction)
                                      : QEL_FAILURE(nullptr, kCopySingleSpecFunction);
}

bool DataMap::Intersect(const DataMap& other) {
    // An empty map on either side sets no limit: an empty other leaves this one as it is, and an
    // empty own map takes over a copy of the other. Callers intersecting several maps in turn must
    // therefore stop at the first false, or the emptied map would be filled again by the next
    // call.
    if (other.empty()) {
        return !empty();
    }
    if (empty()) {
        data->CopyFrom(*other.data);
        return true;
    }
    auto& entries = data->entries;
    for (auto current = entries.begin(); current != entries.end();) {
        const DataEntry* theirs = other.data->FindEntry(current->first.c_str());
        const bool shared = theirs != nullptr && current->second->HasSameSpec(*theirs);
        // Erasing invalidates the current iterator, so the loop steps on through the returned one.
        // With entries a, b and c here, and there b alike and c with another spec, only b stays.
        current = shared ? std::next(current) : entries.erase(current);
    }
    return !empty();
}

}  // namespace Qel::Tessik
