/*
 * Fills an Impl from a property container, one group at a time: colour, setups, PCC models and
 * time stamps. ReadGroups looks for the key of each group and passes nested groups as copies to
 * their own reader. A group that is present replaces the old fields, while one that is absent
 * leaves them alone; only the normal flag is worked out again either way. ReadKey leaves a field
 * untouched on failure, so defaults are set before each read.
 */
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "AuxAttributeKeys.h"
#include "AuxAttributesImpl.h"

namespace Qel::InternalUtils {

namespace {

// The limit matches the bit words below: 8 words of 32 bits cover classes 0 to 255.
constexpr std::int32_t kMaxClassesPerModel = 256;
using Use4C2cWords = std::array<std::int32_t, 8>;  // one bit per class of 256

// The decimal number at the start of an entry name, as a signed 32-bit number taken unsigned;
// no digits give 0, and a number beyond 32 bits is held at the nearest end of that range.
std::uint32_t SetupIdFromName(const char* name) {
    // Parsing stops at the first character that is not a digit, so "12abc" gives 12.
    const long long number = std::strtoll(name, nullptr, 10);
    constexpr long long kLow = std::numeric_limits<std::int32_t>::min();
    constexpr long long kHigh = std::numeric_limits<std::int32_t>::max();
    const long long clamped = number < kLow ? kLow : (number > kHigh ? kHigh : number);
    // Negative numbers wrap: "-1" becomes 4294967295, while "3000000000" is first held at
    // 2147483647.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(clamped));
}

// A setup's name: a text value itself, or an i32 value read as u32 in decimal; else empty.
String SetupNameOf(const PropertyContainer::Iterator& entry) {
    TypeInfo type;
    if (entry.IsPropertyContainer() || !entry.GetTypeInfo(type).IsOk()) {
        return String();
    }
    // A value of some other type leaves the name empty, and ReadSetups then skips the entry.
    String name;
    if (type.GetTypeId() == TypeIdEnum::String) {
        entry.GetAsString(name);
    } else if (type.GetTypeId() == TypeIdEnum::Int32) {
        std::uint32_t number = 0;  // a negative value cannot be read so and stays 0
        entry.Get(TypeInfo::Make<std::uint32_t>(0, 0), &number);
        name = std::to_string(number);
    }
    return name;
}

PropertyContainer NestedCopy(const PropertyContainer& in, const char* path) {
    PropertyContainer nested;
    in.GetPropertyContainer(path, nested);
    return nested;
}

// The 4C2c bits from the models container, or every flag set when they cannot be read.
void ReadUse4C2c(const PropertyContainer& models, PccModel& model) {
    Use4C2cWords words{};
    const bool readable = Keys::ReadKey(models, Keys::kPccUse4C2c, words);
    for (std::size_t cls = 0; cls < model.use4C2c.size(); ++cls) {
        // Class 37, for example, is bit 5 of word 1.
        const std::size_t word = cls / 32;
        const bool bit = word < words.size() &&
                         ((static_cast<std::uint32_t>(words[word]) >> (cls % 32)) & 1U) != 0;
        model.use4C2c[cls] = !readable || bit;
    }
}

// False when the container breaks the rules of a model, which ends the model list.
bool ReadModel(const PropertyContainer& container, PccModel& model) {
    // Size starts at 0 so that a container without it fails the test below; a missing shift simply
    // stays 0.
    std::int32_t size = 0;
    std::int32_t shift = 0;
    Keys::ReadKey(container, Keys::kSize, size);
    Keys::ReadKey(container, Keys::kLabel, model.label);
    Keys::ReadKey(container, Keys::kMask, model.mask);
    Keys::ReadKey(container, Keys::kShift, shift);
    // A size of 256 is still accepted and 257 is not.
    if (size == 0 || size > kMaxClassesPerModel || model.mask == 0 || model.label.IsEmpty()) {
        return false;
    }
    model.shift = static_cast<std::uint32_t>(shift);
    for (std::int32_t cls = 0; cls < size; ++cls) {
        // These are declared inside the loop so that a class with missing keys gets an empty name,
        // colour 0 and visible, not the values of the class before it.
        String name;
        std::uint32_t color = 0;
        bool shown = true;
        Keys::ReadKey(container, Keys::Indexed(Keys::kName, cls), name);
        Keys::ReadKey(container, Keys::Indexed(Keys::kColor, cls), color);
        Keys::ReadKey(container, Keys::Indexed(Keys::kShow, cls), shown);
        model.AppendClass(name, color, shown);
    }
    return true;
}

}  // namespace

// Returns whether at least one of the four groups was present, not whether its values could be
// read.
bool AuxAttributes::Impl::ReadGroups(const PropertyContainer& in) {
    bool found = false;
    const bool colorGroup = in.HasEntry(Keys::kHasRgbeColor);
    if (colorGroup) {
        found = true;
        ReadColorGroup(in);
    }
    // Only a true HasNormal from the colour group is final. If it is false or missing, the
    // attribute text decides, and this step does not count as a found group.
    if (!(colorGroup && hasNormal)) {
        ReadNormalFromSpec(in);
    }
    if (in.HasEntry(Keys::kSetupLut)) {
        found = true;
        ReadSetups(NestedCopy(in, Keys::kSetupLut));
    }
    if (in.HasEntry(Keys::kPccModelsData)) {
        found = true;
        // Reset first, since a missing key would otherwise keep the index of the models being
        // replaced. The index read is not compared with the number of models.
        activePccModel = 0;
        Keys::ReadKey(in, Keys::kPccActive, activePccModel);
        ReadModels(NestedCopy(in, Keys::kPccModelsData));
    }
    if (in.HasEntry(Keys::kTimeStampData)) {
        found = true;
        ReadTimeStamps(NestedCopy(in, Keys::kTimeStampData));
    }
    return found;
}

// Each field goes back to its default before its key is read. The correction matrix is read only
// when the colour flag is true, but the gain is read either way.
void AuxAttributes::Impl::ReadColorGroup(const PropertyContainer& in) {
    hasRgbeColor = false;
    Keys::ReadKey(in, Keys::kHasRgbeColor, hasRgbeColor);
    hdrChromaticCorrection = kIdentityCorrection;
    if (hasRgbeColor) {
        Keys::ReadKey(in, Keys::kHdrChromaticCorrection, hdrChromaticCorrection);
    }
    hdrGain = 1.0F;
    Keys::ReadKey(in, Keys::kHdrGain, hdrGain);
    hasNormal = false;
    Keys::ReadKey(in, Keys::kHasNormal, hasNormal);
}

// The marker may stand anywhere in the text, and its case matters.
void AuxAttributes::Impl::ReadNormalFromSpec(const PropertyContainer& in) {
    String spec;
    // Without a readable attribute text the points are taken to carry normals.
    hasNormal = !Keys::ReadKey(in, Keys::kPointAttributeSpec, spec) ||
                std::strstr(spec.GetCStr(), Keys::kNormalMarker) != nullptr;
}

// The map sorts by id and keeps ids unique, which gives setupIds its ascending order. Entries "10"
// and "2" end up as ids 2 and 10, with their names in the same positions.
void AuxAttributes::Impl::ReadSetups(const PropertyContainer& lut) {
    std::map<std::uint32_t, String> byId;  // a later entry of the same id replaces the earlier
    for (auto entry = lut.Begin(); entry != lut.End(); ++entry) {
        String name = SetupNameOf(entry);
        if (!name.IsEmpty()) {
            byId[SetupIdFromName(entry.GetName())] = name;
        }
    }
    setupNames.clear();
    setupIds.clear();
    setupVisible.clear();
    // The ranges belong to the old setups and must not outlive them; an empty list is the allowed
    // state until they are needed.
    setupRanges.clear();
    for (const auto& [id, name] : byId) {
        setupIds.push_back(id);
        setupNames.push_back(name);
        setupVisible.push_back(true);
    }
}

// Models are named "0", "1" and so on, and the first gap or invalid model ends the list. With "0",
// "1" and "3" present, only two models are read.
void AuxAttributes::Impl::ReadModels(const PropertyContainer& models) {
    pccModels.clear();
    for (std::uint64_t index = 0;; ++index) {
        const std::string name = std::to_string(index);
        if (!models.HasEntry(name.c_str())) {
            break;
        }
        PccModel model;
        if (!ReadModel(NestedCopy(models, name.c_str()), model)) {
            break;
        }
        // The bits are stored beside the models, not inside them, so every model in the list
        // receives the same ones.
        ReadUse4C2c(models, model);
        pccModels.push_back(std::move(model));
    }
    // A group without a usable first model still yields the default model, which then takes the
    // same 4C2c bits.
    if (pccModels.empty()) {
        ResetToDefaultModel();
        ReadUse4C2c(models, pccModels.front());
    }
}

// The start key alone decides how many stamps there are. A missing stop or scale is stored as 0.0,
// which keeps the three lists equally long.
void AuxAttributes::Impl::ReadTimeStamps(const PropertyContainer& stamps) {
    timeStart.clear();
    timeStop.clear();
    timeScale.clear();
    for (std::uint64_t index = 0;; ++index) {
        const std::string startKey = Keys::Indexed(Keys::kTimeStart, index);
        if (!stamps.HasEntry(startKey.c_str())) {
            break;
        }
        double start = 0.0;
        double stop = 0.0;
        double scale = 0.0;
        Keys::ReadKey(stamps, startKey, start);
        Keys::ReadKey(stamps, Keys::Indexed(Keys::kTimeStop, index), stop);
        Keys::ReadKey(stamps, Keys::Indexed(Keys::kTimeScale, index), scale);
        timeStart.push_back(start);
        timeStop.push_back(stop);
        timeScale.push_back(scale);
    }
}

}  // namespace Qel::InternalUtils
