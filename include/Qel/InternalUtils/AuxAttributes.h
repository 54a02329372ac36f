#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "Qel/InternalUtils/SetupRange.h"
#include "Qel/PropertyContainer.h"
#include "Qel/Status.h"
#include "Qel/String.h"

namespace Qel::InternalUtils {

using HdrChromaticMatrix = std::array<std::array<double, 3>, 3>;

// The auxiliary point attributes of one model: colour facts, setups, classification (PCC) models
// and time stamps. A handle that owns one implementation object; copies are deep and share
// nothing. Queries never fail (out-of-range indices give neutral answers), but some of them make
// the asked model the active one and the setup queries fill a cache, so one thread at a time.
class AuxAttributes {
public:
    struct Impl;

    AuxAttributes();
    AuxAttributes(const AuxAttributes& other);
    AuxAttributes& operator=(const AuxAttributes& other);
    ~AuxAttributes();

    // Replaces every classification model by the default one: 256 grey classes on the low byte.
    Status InitDefaultPccModel0();
    // Takes over the groups the container holds; fails when it holds none of them.
    Status Read(const PropertyContainer& in);
    Status Write(PropertyContainer& out) const;
    // Merges the other set into this one; fails with "No AuxAttributes changes" when nothing
    // was taken over.
    Status Update(const AuxAttributes& other);
    // Merges a set read from the container; groups it lacks merge as their defaults.
    Status Update(const PropertyContainer& in);

    bool HasRgbeColor() const;
    bool HasNormal() const;
    float GetHdrGain() const;
    HdrChromaticMatrix GetHdrChromaticCorrection() const;
    void GetCustomPair(std::uint32_t& first, std::uint32_t& second) const;

    bool HasPccModels() const;
    std::uint64_t GetNumPccModels() const;
    std::uint64_t GetActivePccModel() const;
    String GetActivePccLabel() const;
    std::vector<String> GetPccLabels() const;
    bool HasPccNames() const;
    // These make a valid model index the active model.
    std::uint64_t GetNumPccClasses(std::uint64_t model) const;
    std::uint32_t GetPccColor(std::uint64_t model, std::uint64_t cls) const;
    String GetPccName(std::uint64_t model, std::uint64_t cls) const;
    bool GetPccVisible(std::uint64_t model, std::uint64_t cls) const;
    bool GetPccOverride(std::uint64_t model, std::uint64_t cls) const;
    bool GetPccUse4Reg(std::uint64_t model, std::uint64_t cls) const;

    // 0 for no colour; otherwise the class colour with the top byte 0xFF (override) or 0xFE.
    std::uint32_t GetPointColor(std::uint16_t value) const;
    std::uint32_t GetPointColor4C2c(std::uint16_t value) const;
    String GetPointClassName(std::uint16_t value) const;
    bool IsPccClassValue(std::uint64_t model, std::uint64_t cls, std::uint16_t value) const;

    bool HasSetups() const;
    bool GetValueVisible(std::uint64_t value) const;
    const std::vector<SetupRange>& GetSetupRanges() const;
    bool GetSetupVisible(std::uint64_t setup) const;

    bool HasTimeStamps() const;
    std::uint64_t GetNumTimeStamps() const;
    std::pair<double, double> GetTimeStamp(std::uint64_t index) const;
    std::pair<double, double> GetTimeRange() const;
    double GetPointTime(std::uint32_t index, const std::uint32_t& value) const;

    Status SetActivePccModel(std::uint64_t index);
    // Only for RGBE colours, and only a gain of 0 or more.
    Status SetHdrGain(float gain);
    // The bool setters answer whether the change was made; a refused one changes nothing, except
    // that the three flag setters make a valid model active even when the class is refused.
    bool SetPccColor(std::uint64_t model, std::uint64_t cls, std::uint32_t color);
    bool SetPccName(std::uint64_t model, std::uint64_t cls, String name);
    bool SetPccVisible(std::uint64_t model, std::uint64_t cls, bool value);
    bool SetPccOverride(std::uint64_t model, std::uint64_t cls, bool value);
    bool SetPccUse4Reg(std::uint64_t model, std::uint64_t cls, bool value);
    void SetCustomPair(std::uint32_t first, std::uint32_t second);
    bool SetValueVisible(std::uint64_t value, bool visible);
    // Sets the setup's flag and the flag of every value in its range.
    bool SetSetupVisible(std::uint64_t setup, bool visible);

    // Per-class changes of the active model from "ClassColor<c>", "ClassVisible<c>" with
    // "ClassOverride<c>", and "Class4C2c<c>"; fail only when that model has no class.
    Status UpdateClassColors(const PropertyContainer& in);
    Status UpdateClassVisibles(const PropertyContainer& in);
    Status UpdateUse4C2c(const PropertyContainer& in);

private:
    Impl* impl;
};

}  // namespace Qel::InternalUtils
