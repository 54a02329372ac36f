/*
 * Stores the attribute set in a property container, using the keys and numbering that the reader
 * expects. WriteGroups skips a group that has nothing to store and builds nested containers for
 * setups, models and time stamps. In each nested group one list sets the number of entries, and
 * shorter companion lists are filled up with defaults.
 */
#include <string>

#include "AuxAttributeKeys.h"
#include "AuxAttributesImpl.h"

namespace Qel::InternalUtils {

namespace {

// Gives a default value past the end, so a short list cannot cause an out-of-range access.
template <typename T>
T ValueAt(const std::vector<T>& values, std::size_t index) {
    return index < values.size() ? values[index] : T{};
}

PropertyContainer ModelContainer(const PccModel& model) {
    PropertyContainer out;
    // The colour list decides the class count; names and visible flags are fitted to it.
    const std::uint64_t numClasses = model.colors.size();
    Keys::WriteKey(out, Keys::kSize, numClasses);
    Keys::WriteKey(out, Keys::kLabel, model.label);
    Keys::WriteKey(out, Keys::kMask, model.mask);
    // Stored signed because the reader takes the shift as a 32-bit signed number and casts it
    // back.
    Keys::WriteKey(out, Keys::kShift, static_cast<std::int32_t>(model.shift));
    for (std::uint64_t cls = 0; cls < numClasses; ++cls) {
        Keys::WriteKey(out, Keys::Indexed(Keys::kName, cls), ValueAt(model.names, cls));
        Keys::WriteKey(out, Keys::Indexed(Keys::kColor, cls), model.colors[cls]);
        Keys::WriteKey(out, Keys::Indexed(Keys::kShow, cls), FlagAt(model.visible, cls));
    }
    return out;
}

}  // namespace

// Matrix and gain are written only together with a true colour flag. Keys of skipped groups that
// out already holds are not removed.
void AuxAttributes::Impl::WriteGroups(PropertyContainer& out) const {
    if (hasRgbeColor) {
        Keys::WriteKey(out, Keys::kHasRgbeColor, hasRgbeColor);
        Keys::WriteKey(out, Keys::kHdrChromaticCorrection, hdrChromaticCorrection);
        Keys::WriteKey(out, Keys::kHdrGain, hdrGain);
    }
    if (!setupNames.empty()) {
        WriteSetups(out);
    }
    if (!pccModels.empty()) {
        Keys::WriteKey(out, Keys::kPccActive, activePccModel);
        PropertyContainer models;
        // Numbering runs from "0" without gaps, because the reader stops at the first missing
        // number.
        for (std::size_t index = 0; index < pccModels.size(); ++index) {
            models.SetPropertyContainer(std::to_string(index).c_str(),
                                        ModelContainer(pccModels[index]));
        }
        out.SetPropertyContainer(Keys::kPccModelsData, models);
    }
    if (!timeStart.empty()) {
        WriteTimeStamps(out);
    }
}

void AuxAttributes::Impl::WriteSetups(PropertyContainer& out) const {
    // Setups are named by their ids, or by their position when the ids fall short.
    const bool namedById = setupIds.size() == setupNames.size();
    PropertyContainer lut;
    PropertyContainer visible;
    for (std::size_t i = 0; i < setupNames.size(); ++i) {
        // Ids 2 and 10 give the names "2" and "10"; without matching ids they would be "0" and
        // "1". The same name goes into both containers, which ties each flag to its setup.
        const std::string name = std::to_string(namedById ? std::uint64_t{setupIds[i]} : i);
        Keys::WriteKey(lut, name, setupNames[i]);
        Keys::WriteKey(visible, name, FlagAt(setupVisible, i));
    }
    out.SetPropertyContainer(Keys::kSetupLut, lut);
    out.SetPropertyContainer(Keys::kSetupVisible, visible);
}

// The start list sets the count, as it does when reading; a missing stop or scale is written as
// 0.0.
void AuxAttributes::Impl::WriteTimeStamps(PropertyContainer& out) const {
    PropertyContainer stamps;
    for (std::size_t i = 0; i < timeStart.size(); ++i) {
        Keys::WriteKey(stamps, Keys::Indexed(Keys::kTimeStart, i), timeStart[i]);
        Keys::WriteKey(stamps, Keys::Indexed(Keys::kTimeStop, i), ValueAt(timeStop, i));
        Keys::WriteKey(stamps, Keys::Indexed(Keys::kTimeScale, i), ValueAt(timeScale, i));
    }
    out.SetPropertyContainer(Keys::kTimeStampData, stamps);
}

}  // namespace Qel::InternalUtils
