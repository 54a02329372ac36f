/*
 * Holds the state shared by models: options, intensity table, auxiliary attributes, transform,
 * bounds and visibility. The public methods mostly pass through to Impl, which calls back into its
 * owner when a change needs a notification or a reload. Load fills in bounds, transform and offset
 * from the metadata. Option changes always end in Reload unless nothing differs; a new intensity
 * table does so only if the current shader uses it.
 */
#include "Qel/Tessik/BaseModelWrapper.h"

#include <cstring>

#include "Qel/InternalUtils/ScopeGuard.h"
#include "Qel/String.h"
#include "Render/BaseModelWrapperImpl.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kLoad = "Qel::Tessik::BaseModelWrapper::Load";
constexpr const char* kReload = "Qel::Tessik::BaseModelWrapper::Reload";
constexpr const char* kSetModelOptions = "Qel::Tessik::BaseModelWrapper::Impl::SetModelOptions";
constexpr const char* kSetIntensityLUT = "Qel::Tessik::BaseModelWrapper::Impl::SetIntensityLUT";

constexpr const char* kShaderTypeKey = "ShaderType";
constexpr const char* kIntensityViaLutShader = "IntensityViaLUT";
// Taken over with "KeepFilter" when the new options have them, dropped when they lack them.
constexpr const char* kShaderSettingKeys[] = {
    "TintColor",         "IntensityToGreyColor",   "IntensityToGreyGamma",
    "MovedToColorColor", "SmoothToColorColor",     "SmoothToColorHide",
    "HdrGain",           "HdrChromaticCorrection", "UseSetupIndex",
    "UsePcc4C2c",        "CombinedShaderType"};

constexpr std::uint64_t kIntensityLutColours = 4096;
constexpr std::uint64_t kColourBytes = 3;

TypeInfo ColorRgb24Type() {
    return TypeInfo::Make<std::uint8_t>(3, 1);
}

// A missing or unconvertible flag reads as false.
bool ReadOptionalFlag(const PropertyContainer& options, const char* key) {
    bool value = false;
    const Status read = options.Get(key, TypeInfo::Make<bool>(1, 1), &value, true);
    return read.IsOk() && value;
}

// The first colour of a table and the byte distance between colours, or null when the table
// has no storage of three-byte colours.
const std::uint8_t* FirstColour(const Array& table, std::uint64_t& stride) {
    // Asked before the pointer is fetched, so that a table of another type gives null and leaves
    // `stride` as it was.
    if (!table.HoldsType(ColorRgb24Type())) {
        return nullptr;
    }
    return static_cast<const std::uint8_t*>(table.GetDataPtr(ColorRgb24Type(), stride));
}

bool ReadMetadataVector(const PropertyContainer& metadata, const char* key, double (&out)[3]) {
    return metadata.Get(key, TypeInfo::Make<double>(3, 1), out).IsOk();
}

}  // namespace

BaseModelWrapper::Impl::Impl(BaseModelWrapper* wrapper) : owner(wrapper) {
    // The transform is the identity until Load or SetTransform gives another.
    SetIdentity(transform);
}

BaseModelWrapper::Impl::~Impl() = default;

// Touches only the shader type and the listed keys; other stored entries stay. Example: new
// options with "TintColor" but no "HdrGain" replace the first and remove the second, and any other
// entry they carry is ignored.
void BaseModelWrapper::Impl::TakeOverShaderOptions(const PropertyContainer& options) {
    // Fails, keeping the stored value, when the new options have no shader type.
    modelOptions.CopyFrom(kShaderTypeKey, options);
    for (const char* key : kShaderSettingKeys) {
        if (options.HasEntry(key)) {
            modelOptions.CopyFrom(key, options);
        } else {
            modelOptions.Remove(key);
        }
    }
}

// Stores the new options, in full or only their shader part, then notifies the owner and reloads.
// A failed reload is returned, but the options stay changed.
Status BaseModelWrapper::Impl::SetModelOptions(const PropertyContainer& options) {
    if (modelOptions.ContainsPropertyContainer(&options)) {
        // Taking them over replaces or removes the entry that holds them: work on a copy.
        return SetModelOptions(PropertyContainer(options));
    }
    // Equal options cost neither a notification nor a reload.
    if (options == modelOptions) {
        return QEL_SUCCESS(kSetModelOptions);
    }
    // Read from the new options in both cases, as the "KeepFilter" path does not copy this entry
    // into the stored ones.
    skipRoi = ReadOptionalFlag(options, "SkipRoi");
    if (ReadOptionalFlag(options, "KeepFilter")) {
        TakeOverShaderOptions(options);
    } else {
        modelOptions = options;
    }
    modelOptions.Remove("UpdatedAuxAttributes");
    // The shader-parameter request lasts for this change only, however it ends.
    const InternalUtils::ScopeGuard dropShaderRequest(
        [this] { modelOptions.Remove("UpdateShaderParams"); });
    // The hook and Reload both run while "UpdateShaderParams" is still stored, since the guard
    // removes it only when this function returns. The hook comes first, so it can prepare for the
    // reload.
    owner->OnModelOptionsChanged();
    const Status reloaded = owner->Reload();
    if (!reloaded.IsOk()) {
        return reloaded;
    }
    return QEL_SUCCESS(kSetModelOptions);
}

// Compares colour by colour, following each table's stride, so that no table is read past its
// own 4096 colours.
bool BaseModelWrapper::Impl::TableEqualsStored(const std::uint8_t* given,
                                               std::uint64_t givenStride) const {
    // Strides may differ between the tables: colour 2 starts at byte 6 in a packed one and at byte
    // 8 where the stride is 4. Only the three colour bytes are compared, never the padding.
    std::uint64_t storedStride = 0;
    const std::uint8_t* stored = FirstColour(intensityLUT, storedStride);
    // A size of 0 falls back to the capacity as the number of stored colours.
    const std::uint64_t storedCount =
        intensityLUT.GetSize() != 0 ? intensityLUT.GetSize() : intensityLUT.GetCapacity();
    // A stored table that is missing or too short counts as different, so the new one is treated
    // as a change.
    if (stored == nullptr || storedCount < kIntensityLutColours) {
        return false;
    }
    for (std::uint64_t index = 0; index < kIntensityLutColours; ++index) {
        if (std::memcmp(stored + index * storedStride, given + index * givenStride, kColourBytes) !=
            0) {
            return false;
        }
    }
    return true;
}

// Both checks come before any change, so a refused table leaves the stored one in place.
Status BaseModelWrapper::Impl::SetIntensityLUT(const Array& table) {
    if (table.GetSize() != kIntensityLutColours) {
        return QEL_FAILURE("Inappropriate number of colors in LUT", kSetIntensityLUT);
    }
    std::uint64_t stride = 0;
    const std::uint8_t* colours = FirstColour(table, stride);
    if (colours == nullptr) {
        return QEL_FAILURE("Could not get an array of ColorRgb24", kSetIntensityLUT);
    }
    String shaderType;
    // The status is not needed: without a shader type the text stays empty, matches no shader and
    // causes no reload.
    modelOptions.Get(kShaderTypeKey, TypeInfo::Make<String>(1, 1), &shaderType, true);
    // Must come before the assignment below, after which the stored table would be compared with
    // itself.
    const bool unchanged = TableEqualsStored(colours, stride);
    intensityLUT = table;
    // Under another shader the table is just kept; a later option change reloads anyway.
    if (!unchanged && shaderType == kIntensityViaLutShader) {
        return owner->Reload();
    }
    return QEL_SUCCESS(kSetIntensityLUT);
}

BaseModelWrapper::BaseModelWrapper() : impl(new Impl(this)) {}

BaseModelWrapper::~BaseModelWrapper() {
    delete impl;
}

Status BaseModelWrapper::Load(const IfcDataAccess* dataAccess,
                              const PropertyContainer& /*loadOptions*/,
                              const double (&transform)[4][4], PropertyContainer& metadata) {
    // All three vectors are read before any member is written, so that missing metadata leaves the
    // wrapper as it was.
    double centre[3];
    double extents[3];
    double offset[3];
    if (!ReadMetadataVector(metadata, "ModelCenter", centre) ||
        !ReadMetadataVector(metadata, "ModelExtents", extents) ||
        !ReadMetadataVector(metadata, "RenderOffset", offset)) {
        return QEL_FAILURE("Missing required metadata.", kLoad);
    }
    // Only the pointer is kept, and nothing here deletes it: the caller's object must outlive its
    // use.
    impl->dataAccess = dataAccess;
    for (int axis = 0; axis < 3; ++axis) {
        // The extents are half sizes: a center of 10 with an extent of 2 gives 8 to 12.
        impl->minXYZ[axis] = centre[axis] - extents[axis];
        impl->maxXYZ[axis] = centre[axis] + extents[axis];
    }
    CopyValues(transform, impl->transform);
    CopyValues(offset, impl->renderOffset);
    return QEL_SUCCESS(kLoad);
}

// Does no work and reports success, so at this level an option or table change ends with the new
// values stored.
Status BaseModelWrapper::Reload() {
    return QEL_SUCCESS(kReload);
}

bool BaseModelWrapper::IsLoading() const {
    return false;
}

Status BaseModelWrapper::SetModelOptions(const PropertyContainer& options) {
    return impl->SetModelOptions(options);
}

const PropertyContainer& BaseModelWrapper::GetModelOptions() const {
    return impl->modelOptions;
}

Status BaseModelWrapper::SetIntensityLUT(const Array& table) {
    return impl->SetIntensityLUT(table);
}

const Array& BaseModelWrapper::GetIntensityLUT() const {
    return impl->intensityLUT;
}

Status BaseModelWrapper::SetAuxAttributes(const InternalUtils::AuxAttributes& attributes) {
    return impl->auxAttributes.Update(attributes);
}

const InternalUtils::AuxAttributes& BaseModelWrapper::GetAuxAttributes() const {
    return impl->auxAttributes;
}

// Returns whether the transform changed; the hook runs only then, after the new matrix is in
// place.
bool BaseModelWrapper::SetTransform(const double (&transform)[4][4]) {
    if (!TakeIfChanged(transform, impl->transform)) {
        return false;
    }
    OnModelTransformChanged();
    return true;
}

const double (&BaseModelWrapper::GetTransform() const)[4][4] {
    return impl->transform;
}

const double (&BaseModelWrapper::GetMinXYZ() const)[3] {
    return impl->minXYZ;
}

const double (&BaseModelWrapper::GetMaxXYZ() const)[3] {
    return impl->maxXYZ;
}

const double (&BaseModelWrapper::GetRenderOffset() const)[3] {
    return impl->renderOffset;
}

// A load and a store rather than one exchange: whether to notify follows the value loaded.
void BaseModelWrapper::Show(bool value) {
    const bool wasShown = impl->shown.load();
    // Stored before the hook runs, so that IsShown called from it gives the new value.
    impl->shown.store(value);
    if (wasShown != value) {
        OnVisibilityChanged();
    }
}

bool BaseModelWrapper::IsShown() const {
    return impl->shown.load();
}

}  // namespace Qel::Tessik
