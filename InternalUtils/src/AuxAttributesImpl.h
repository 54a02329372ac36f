#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "PccModel.h"
#include "Qel/InternalUtils/AuxAttributes.h"

namespace Qel::InternalUtils {

constexpr std::uint32_t kNumPointValues = 65536;  // every 16-bit per-point value

constexpr HdrChromaticMatrix kIdentityCorrection = {
    {{{1.0, 0.0, 0.0}}, {{0.0, 1.0, 0.0}}, {{0.0, 0.0, 1.0}}}};

// Copied member-wise by the handle: the implicit copy assignment copies every field.
struct AuxAttributes::Impl {
    bool hasRgbeColor = false;
    bool hasNormal = false;
    float hdrGain = 1.0F;
    HdrChromaticMatrix hdrChromaticCorrection = kIdentityCorrection;
    std::vector<String> setupNames;
    std::vector<std::uint32_t> setupIds;  // first value of each setup, ascending
    std::vector<bool> setupVisible;
    std::vector<bool> valueVisible = std::vector<bool>(kNumPointValues, true);
    std::vector<SetupRange> setupRanges;  // empty, or one per setup
    std::pair<std::uint32_t, std::uint32_t> customPair{0, 0};
    std::vector<PccModel> pccModels;
    std::uint64_t activePccModel = 0;  // may lie beyond the last model
    std::vector<double> timeStart;
    std::vector<double> timeStop;
    std::vector<double> timeScale;

    Status InitDefaultPccModel0();
    Status Read(const PropertyContainer& in);
    Status Write(PropertyContainer& out) const;
    Status Update(const Impl& other);
    Status Update(const PropertyContainer& in);

    std::uint32_t GetPointColor(std::uint16_t value, bool use4C2c) const;
    String GetPointClassName(std::uint16_t value) const;
    bool IsPccClassValue(std::uint64_t model, std::uint64_t cls, std::uint16_t value) const;
    double GetPointTime(std::uint32_t index, const std::uint32_t& value) const;

    // Null when no model is active.
    const PccModel* ActiveModel() const;
    // Null for an index beyond the last model; otherwise that model becomes the active one.
    PccModel* ActivateModel(std::uint64_t model);
    const std::vector<SetupRange>& SetupRanges();
    bool SetupVisible(std::uint64_t setup);
    std::uint64_t NumAddressableSetups() const;

    // The work behind Read, Write and Update; their results are built where they are reported.
    bool ReadGroups(const PropertyContainer& in);
    void WriteGroups(PropertyContainer& out) const;
    bool MergeFrom(const Impl& other);
    void ResetToDefaultModel();
    void ReadColorGroup(const PropertyContainer& in);
    void ReadNormalFromSpec(const PropertyContainer& in);
    void ReadSetups(const PropertyContainer& lut);
    void ReadModels(const PropertyContainer& models);
    void ReadTimeStamps(const PropertyContainer& stamps);
    void WriteSetups(PropertyContainer& out) const;
    bool MergeSetups(const Impl& other);
    bool MergeValueFlags(const Impl& other);
    bool MergeModels(const Impl& other);
    bool TakeVisibility(const Impl& other);
    void WriteTimeStamps(PropertyContainer& out) const;
    // The end of a setup's range, cut at the last per-point value.
    std::uint64_t ClampedEnd(const SetupRange& range) const;
};

}  // namespace Qel::InternalUtils
