/*
 * Drives the model wrapper through PatternModel, a test double whose calls list holds the
 * notifications and reloads it received, and whose reloadResult is the status that its reload
 * gives back. Most tests bring the model into a known state, clear calls, make one change and
 * compare the list, so that entries from the set-up do not count. The checks also read the stored
 * options, table or transform back, because a failed or refused change has its own rule for what
 * stays stored.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Qel/InternalUtils/AuxAttributes.h"
#include "RenderTestDoubles.h"
#include "StatusAssertions.h"

namespace Qel::Testing {
namespace {

using Calls = std::vector<std::string>;

// StatusIs compares the function name that a status carries, on success too. Load reports its own
// name, while the two setters report that of the Impl method.
constexpr const char* kLoad = "Qel::Tessik::BaseModelWrapper::Load";
constexpr const char* kSetModelOptions = "Qel::Tessik::BaseModelWrapper::Impl::SetModelOptions";
constexpr const char* kSetIntensityLUT = "Qel::Tessik::BaseModelWrapper::Impl::SetIntensityLUT";

// With KeepFilter set, these stored entries give way to those of the update: one that the update
// lacks is removed. ShaderType is not listed, because it stays when the update lacks it.
constexpr const char* kShaderSettings[] = {
    "TintColor",         "IntensityToGreyColor",   "IntensityToGreyGamma",
    "MovedToColorColor", "SmoothToColorColor",     "SmoothToColorHide",
    "HdrGain",           "HdrChromaticCorrection", "UseSetupIndex",
    "UsePcc4C2c",        "CombinedShaderType"};

void SetVector(PropertyContainer& container, const char* key, double a, double b, double c) {
    const double values[3] = {a, b, c};
    container.Set(key, TypeInfo::Make<double>(3, 1), values);
}

void SetText(PropertyContainer& container, const char* key, const char* text) {
    const String value(text);
    container.Set(key, TypeInfo::Make<String>(1, 1), &value);
}

void SetFlag(PropertyContainer& container, const char* key, bool flag) {
    container.Set(key, TypeInfo::Make<bool>(1, 1), &flag);
}

void SetInt(PropertyContainer& container, const char* key, std::int32_t value) {
    container.Set(key, TypeInfo::Make<std::int32_t>(1, 1), &value);
}

// The status of Get is dropped, so use this only for a key that the test expects to be there.
std::string GetText(const PropertyContainer& container, const char* key) {
    String value;
    container.Get(key, TypeInfo::Make<String>(1, 1), &value);
    return value.GetCStr();
}

// Holds just the three keys that a load requires, so removing one of them is enough to make it
// fail.
PropertyContainer ModelMetadata() {
    PropertyContainer metadata;
    SetVector(metadata, "ModelCenter", 1.0, 2.0, 3.0);
    SetVector(metadata, "ModelExtents", 0.5, 1.0, 2.0);
    SetVector(metadata, "RenderOffset", 10.0, 0.0, 0.0);
    return metadata;
}

// A table of count colours of three bytes, each colour's bytes derived from its index and seed.
Array ColourTable(std::uint64_t count, std::uint8_t seed) {
    Array table;
    auto* bytes =
        static_cast<std::uint8_t*>(table.SetCapacity(TypeInfo::Make<std::uint8_t>(3, 1), count, 0));
    // A failed allocation skips the writes. The cast wraps at 256: with seed 0, colour 100 has the
    // bytes 300, 301 and 302, stored as 44, 45 and 46. Seeds 0 and 1 therefore differ in every
    // byte.
    for (std::uint64_t index = 0; bytes != nullptr && index < count * 3; ++index) {
        bytes[index] = static_cast<std::uint8_t>(index + seed);
    }
    table.SetSize(count);
    return table;
}

// Taking the array by reference lets the compiler deduce its size. The fatal size check leaves
// this helper before the loop could read past the end of expected.
template <std::size_t Size>
void ExpectValues(const double (&actual)[Size], const std::vector<double>& expected) {
    ASSERT_EQ(expected.size(), Size);
    for (std::size_t index = 0; index < Size; ++index) {
        EXPECT_EQ(actual[index], expected[index]) << "element " << index;
    }
}

TEST(BaseModelWrapperLoadTest, BoundsAreCentreMinusAndPlusExtents) {
    PatternModel model;
    StubDataAccess access;
    PropertyContainer metadata = ModelMetadata();
    double transform[4][4];
    MakeIdentity(transform);
    transform[0][3] = 7.0;
    EXPECT_TRUE(
        StatusIs(model.Load(&access, PropertyContainer(), transform, metadata), 0, nullptr, kLoad));
    // Per axis the minimum is 1 - 0.5 = 0.5, 2 - 1 = 1 and 3 - 2 = 1, and the maximum is 1.5, 3
    // and 5. Neither the translation of 7 nor the render offset of 10 is added to the bounds.
    ExpectValues(model.GetMinXYZ(), {0.5, 1.0, 1.0});
    ExpectValues(model.GetMaxXYZ(), {1.5, 3.0, 5.0});
    ExpectValues(model.GetRenderOffset(), {10.0, 0.0, 0.0});
    EXPECT_EQ(model.GetTransform()[0][3], 7.0);
    // A load sets the state without notifying or reloading.
    EXPECT_TRUE(model.calls.empty());
}

// Each required key, missing or unreadable as three doubles, fails the load and stores nothing.
TEST(BaseModelWrapperLoadTest, MissingOrUnreadableMetadataStoresNothing) {
    for (const char* key : {"ModelCenter", "ModelExtents", "RenderOffset"}) {
        for (const bool unreadable : {false, true}) {
            SCOPED_TRACE(std::string(key) + (unreadable ? " unreadable" : " missing"));
            PropertyContainer metadata = ModelMetadata();
            metadata.Remove(key);
            // The key is put back with a text value, so it is present but cannot be read as three
            // doubles.
            if (unreadable) {
                SetText(metadata, key, "centre");
            }
            PatternModel model;
            double transform[4][4];
            MakeIdentity(transform);
            transform[0][3] = 7.0;
            EXPECT_TRUE(StatusIs(model.Load(nullptr, PropertyContainer(), transform, metadata), -1,
                                 "Missing required metadata.", kLoad));
            ExpectValues(model.GetMinXYZ(), {0.0, 0.0, 0.0});
            ExpectValues(model.GetMaxXYZ(), {0.0, 0.0, 0.0});
            ExpectValues(model.GetRenderOffset(), {0.0, 0.0, 0.0});
            // The given transform has 7 here, so 0 shows that the failed load did not take it
            // over.
            EXPECT_EQ(model.GetTransform()[0][3], 0.0);
        }
    }
}

TEST(BaseModelWrapperOptionsTest, EqualOptionsChangeNothing) {
    PatternModel model;
    // A new model has empty options, so an empty container already counts as equal.
    EXPECT_TRUE(StatusIs(model.SetModelOptions(PropertyContainer()), 0, nullptr, kSetModelOptions));
    EXPECT_TRUE(model.calls.empty());

    PropertyContainer options;
    SetText(options, "ShaderType", "Plain");
    ASSERT_TRUE(model.SetModelOptions(options).IsOk());
    model.calls.clear();
    EXPECT_TRUE(StatusIs(model.SetModelOptions(options), 0, nullptr, kSetModelOptions));
    EXPECT_TRUE(model.calls.empty());
}

TEST(BaseModelWrapperOptionsTest, ChangedOptionsReplaceNotifyAndReload) {
    PatternModel model;
    PropertyContainer first;
    SetText(first, "ShaderType", "Plain");
    SetInt(first, "PointSize", 3);
    ASSERT_TRUE(model.SetModelOptions(first).IsOk());

    PropertyContainer second;
    SetInt(second, "PointSize", 5);
    model.calls.clear();
    EXPECT_TRUE(StatusIs(model.SetModelOptions(second), 0, nullptr, kSetModelOptions));
    // The notification comes before the reload.
    EXPECT_EQ(model.calls, (Calls{"OptionsChanged", "Reload"}));
    // Without KeepFilter the new options replace the old ones as a whole, so the stored ShaderType
    // is gone as well.
    EXPECT_TRUE(model.GetModelOptions() == second);
}

TEST(BaseModelWrapperOptionsTest, FailedReloadIsReturnedAndOptionsStay) {
    PatternModel model;
    model.reloadResult = TestFailure("reload failed");
    PropertyContainer options;
    SetInt(options, "PointSize", 5);
    // The expected function name is that of the test double: the reload's status is handed on as
    // it is, not wrapped in one from SetModelOptions.
    EXPECT_TRUE(StatusIs(model.SetModelOptions(options), -1, "reload failed", kTestFunction));
    EXPECT_TRUE(model.GetModelOptions() == options);
}

TEST(BaseModelWrapperOptionsTest, KeepFilterTakesOverOnlyShaderSettings) {
    PatternModel model;
    PropertyContainer stored;
    SetText(stored, "ShaderType", "Plain");
    SetInt(stored, "FilterMode", 2);
    for (const char* key : kShaderSettings) {
        SetInt(stored, key, 1);
    }
    ASSERT_TRUE(model.SetModelOptions(stored).IsOk());

    PropertyContainer update;
    SetFlag(update, "KeepFilter", true);
    SetText(update, "ShaderType", "IntensityViaLUT");
    SetInt(update, "TintColor", 9);
    // FilterMode is not a shader setting, so the stored 2 must survive this 8.
    SetInt(update, "FilterMode", 8);
    model.calls.clear();
    ASSERT_TRUE(model.SetModelOptions(update).IsOk());
    EXPECT_EQ(model.calls, (Calls{"OptionsChanged", "Reload"}));

    const PropertyContainer& options = model.GetModelOptions();
    EXPECT_EQ(GetText(options, "ShaderType"), "IntensityViaLUT");
    std::int32_t value = 0;
    ASSERT_TRUE(options.Get("TintColor", TypeInfo::Make<std::int32_t>(1, 1), &value).IsOk());
    EXPECT_EQ(value, 9);
    ASSERT_TRUE(options.Get("FilterMode", TypeInfo::Make<std::int32_t>(1, 1), &value).IsOk());
    EXPECT_EQ(value, 2);
    // The stored options had all eleven settings. The ten that the update lacks are removed and do
    // not keep their old value of 1.
    for (const char* key : kShaderSettings) {
        EXPECT_EQ(options.HasEntry(key), std::string(key) == "TintColor") << key;
    }
    // KeepFilter steers the merge and is not stored by it. SkipRoi is in neither container, so the
    // merge must not add it.
    EXPECT_FALSE(options.HasEntry("KeepFilter"));
    EXPECT_FALSE(options.HasEntry("SkipRoi"));
}

TEST(BaseModelWrapperOptionsTest, KeepFilterWithoutShaderTypeKeepsTheStoredOne) {
    PatternModel model;
    PropertyContainer stored;
    SetText(stored, "ShaderType", "Plain");
    ASSERT_TRUE(model.SetModelOptions(stored).IsOk());
    PropertyContainer update;
    SetFlag(update, "KeepFilter", true);
    ASSERT_TRUE(model.SetModelOptions(update).IsOk());
    // A missing ShaderType is the exception to the removal of shader settings that the update does
    // not bring.
    EXPECT_EQ(GetText(model.GetModelOptions(), "ShaderType"), "Plain");
}

// Both requests live for one change only, so the same options count as a change again.
TEST(BaseModelWrapperOptionsTest, OneShotEntriesAreDroppedAfterTheChange) {
    PatternModel model;
    PropertyContainer options;
    SetFlag(options, "UpdatedAuxAttributes", true);
    SetFlag(options, "UpdateShaderParams", true);
    ASSERT_TRUE(model.SetModelOptions(options).IsOk());
    // The double must have seen the shader request during the change, although the stored options
    // no longer hold it afterwards.
    EXPECT_TRUE(model.shaderParamsSeen);
    EXPECT_FALSE(model.GetModelOptions().HasEntry("UpdatedAuxAttributes"));
    EXPECT_FALSE(model.GetModelOptions().HasEntry("UpdateShaderParams"));

    model.calls.clear();
    model.reloadResult = TestFailure("reload failed");
    // The stored options lost both entries, so the same container differs from them and triggers a
    // full change. The entries must be dropped on this path too, where the reload fails.
    EXPECT_FALSE(model.SetModelOptions(options).IsOk());
    EXPECT_EQ(model.calls, (Calls{"OptionsChanged", "Reload"}));
    EXPECT_FALSE(model.GetModelOptions().HasEntry("UpdateShaderParams"));
}

// New options taken from a container nested in the stored ones: taking them over replaces or
// removes the entry that holds them, which must not cut the walk over the new options short.
TEST(BaseModelWrapperOptionsTest, OptionsNestedInTheStoredOnesAreTakenAsGiven) {
    struct Case {
        const char* holder;  // the stored entry that holds the new options
        bool keepFilter;
        bool holderStays;
    };
    // HdrGain is a shader setting that the update lacks, so it is removed together with the
    // container in it. TintColor is overwritten by the update's integer 4, so the key stays.
    // Nested is no shader setting: it survives a merge but not a full replacement.
    for (const Case& row : {Case{"HdrGain", true, false}, Case{"TintColor", true, true},
                            Case{"Nested", true, true}, Case{"Nested", false, false}}) {
        SCOPED_TRACE(std::string(row.holder) + (row.keepFilter ? " keep" : ""));
        PatternModel model;
        PropertyContainer update;
        SetFlag(update, "KeepFilter", row.keepFilter);
        SetInt(update, "TintColor", 4);
        PropertyContainer stored;
        SetText(stored, "ShaderType", "Plain");
        stored.SetPropertyContainer(row.holder, update);
        ASSERT_TRUE(model.SetModelOptions(stored).IsOk());
        const PropertyContainer* nested = nullptr;
        ASSERT_TRUE(model.GetModelOptions().Get(row.holder, nested).IsOk());

        // The argument lives inside the options that this call changes. Do not use nested after
        // it, since the entry that held it may be gone.
        ASSERT_TRUE(model.SetModelOptions(*nested).IsOk());
        const PropertyContainer& options = model.GetModelOptions();
        EXPECT_EQ(options.HasEntry(row.holder), row.holderStays);
        EXPECT_EQ(options.HasEntry("ShaderType"), row.keepFilter);
        EXPECT_TRUE(options.HasEntry("TintColor"));
        // A KeepFilter of false asks for full replacement and is then stored like an ordinary
        // entry; only the merge leaves it out.
        EXPECT_EQ(options.HasEntry("KeepFilter"), !row.keepFilter);
    }
}

TEST(BaseModelWrapperTableTest, WrongSizeOrTypeIsRefused) {
    PatternModel model;
    // One colour short of the required 4096; the empty array below fails with the same message.
    EXPECT_TRUE(StatusIs(model.SetIntensityLUT(ColourTable(4095, 0)), -1,
                         "Inappropriate number of colors in LUT", kSetIntensityLUT));
    EXPECT_TRUE(StatusIs(model.SetIntensityLUT(Array()), -1,
                         "Inappropriate number of colors in LUT", kSetIntensityLUT));

    // The count is right here, so the size check passes and the element type is what gets the
    // table refused.
    Array floats;
    ASSERT_NE(floats.SetCapacity(TypeInfo::Make<float>(1, 1), 4096, 0), nullptr);
    ASSERT_TRUE(floats.SetSize(4096).IsOk());
    EXPECT_TRUE(StatusIs(model.SetIntensityLUT(floats), -1, "Could not get an array of ColorRgb24",
                         kSetIntensityLUT));
    // None of the three refused tables was stored.
    EXPECT_EQ(model.GetIntensityLUT().GetSize(), 0u);
}

// A different table reloads only under the intensity shader; an equal one never does.
TEST(BaseModelWrapperTableTest, ReloadFollowsShaderTypeAndChange) {
    struct Case {
        const char* shaderType;
        bool sameTable;
        Calls calls;
    };
    const Case cases[] = {
        {"IntensityViaLUT", false, {"Reload"}},
        {"IntensityViaLUT", true, {}},
        {"Plain", false, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.shaderType) + (row.sameTable ? " same" : " different"));
        PatternModel model;
        PropertyContainer options;
        SetText(options, "ShaderType", row.shaderType);
        ASSERT_TRUE(model.SetModelOptions(options).IsOk());
        // Gives the model a first table, so that the next one is compared with real colours and
        // not with an empty array.
        ASSERT_TRUE(model.SetIntensityLUT(ColourTable(4096, 0)).IsOk());
        model.calls.clear();

        const Array table = ColourTable(4096, row.sameTable ? 0 : 1);
        // With a reload that fails, the returned status tells whether one took place: it is OK
        // only in the rows that expect no call.
        model.reloadResult = TestFailure("reload failed");
        const Status result = model.SetIntensityLUT(table);
        EXPECT_EQ(model.calls, row.calls);
        EXPECT_EQ(result.IsOk(), row.calls.empty());
        // The new table is a separate allocation, so its address shows that it is stored in every
        // row, even when its colours are equal or the reload fails.
        EXPECT_EQ(model.GetIntensityLUT().GetDataPtr(), table.GetDataPtr());
    }
}

TEST(BaseModelWrapperTableTest, FirstTableUnderIntensityShaderReloads) {
    PatternModel model;
    PropertyContainer options;
    SetText(options, "ShaderType", "IntensityViaLUT");
    ASSERT_TRUE(model.SetModelOptions(options).IsOk());
    model.calls.clear();
    EXPECT_TRUE(model.SetIntensityLUT(ColourTable(4096, 3)).IsOk());
    // No table was stored before, so the first one counts as a change.
    EXPECT_EQ(model.calls, Calls{"Reload"});
}

// Colours are compared one by one along each table's stride: a borrowed table with padding
// between its colours equals a packed table of the same colours, and nothing is read past
// either table's 4096 colours.
TEST(BaseModelWrapperTableTest, StridedTableWithEqualColoursIsNoChange) {
    PatternModel model;
    PropertyContainer options;
    SetText(options, "ShaderType", "IntensityViaLUT");
    ASSERT_TRUE(model.SetModelOptions(options).IsOk());
    const Array packed = ColourTable(4096, 0);
    ASSERT_TRUE(model.SetIntensityLUT(packed).IsOk());

    // Each colour takes four bytes, three of colour and one of padding. The 0xEE filler would show
    // up as a difference if the comparison ignored the stride.
    std::vector<std::uint8_t> padded(4096 * 4, 0xEE);
    const auto* colours = static_cast<const std::uint8_t*>(packed.GetDataPtr());
    for (std::size_t index = 0; index < 4096; ++index) {
        std::memcpy(&padded[index * 4], colours + index * 3, 3);
    }
    // The array borrows the memory of padded, so that vector must stay alive and in place while
    // the model holds the table.
    Array strided;
    ASSERT_TRUE(
        strided.SetCapacityExternal(TypeInfo::Make<std::uint8_t>(3, 1), 4096, padded.data(), 4)
            .IsOk());
    model.calls.clear();
    EXPECT_TRUE(model.SetIntensityLUT(strided).IsOk());
    EXPECT_TRUE(model.calls.empty());

    // Byte 4095 * 4 + 2 = 16382 is the third byte of the last colour. Flipping its low bit alters
    // the table that the model holds, because the equal but strided table was stored and still
    // reads from padded. The packed table set next must then differ, which shows that the
    // comparison reaches the last colour.
    padded[4095 * 4 + 2] ^= 1;
    EXPECT_TRUE(model.SetIntensityLUT(ColourTable(4096, 0)).IsOk());
    EXPECT_EQ(model.calls, Calls{"Reload"}) << "the last colour differs";
}

TEST(BaseModelWrapperAttributesTest, MergeReportsWhetherAnythingChanged) {
    PatternModel model;
    const InternalUtils::AuxAttributes defaults;
    // A merge that changes nothing is reported as a failed status, so a caller must not take every
    // failure here for an error.
    EXPECT_TRUE(StatusIs(model.SetAuxAttributes(defaults), -1, "No AuxAttributes changes",
                         "Qel::InternalUtils::AuxAttributes::Impl::Update"));

    InternalUtils::AuxAttributes hidden;
    ASSERT_TRUE(hidden.SetValueVisible(5, false));
    EXPECT_TRUE(model.SetAuxAttributes(hidden).IsOk());
    // The first merge already hid value 5, so repeating it changes nothing.
    EXPECT_FALSE(model.SetAuxAttributes(hidden).IsOk());
}

TEST(BaseModelWrapperTransformTest, ChangesOnlyBeyondPrecision) {
    PatternModel model;
    double transform[4][4];
    MakeIdentity(transform);
    // A new model starts with the identity, so setting it is no change.
    EXPECT_FALSE(model.SetTransform(transform));
    transform[2][3] = 1e-12;
    EXPECT_FALSE(model.SetTransform(transform)) << "within 1e-12 of the identity's norm";
    transform[2][3] = 5.0;
    EXPECT_TRUE(model.SetTransform(transform));
    EXPECT_EQ(model.GetTransform()[2][3], 5.0);
    EXPECT_FALSE(model.SetTransform(transform));
    // Four calls to SetTransform give a single notification, from the one that returned true.
    EXPECT_EQ(model.calls, Calls{"TransformChanged"});
}

TEST(BaseModelWrapperVisibilityTest, NotifiesOnlyOnChange) {
    PatternModel model;
    EXPECT_TRUE(model.IsShown());
    model.Show(true);
    EXPECT_TRUE(model.calls.empty());
    model.Show(false);
    model.Show(false);
    EXPECT_FALSE(model.IsShown());
    // The model starts out shown, so Show(true) did nothing, and of the two Show(false) calls only
    // the first one notified.
    EXPECT_EQ(model.calls, Calls{"VisibilityChanged"});
}

}  // namespace
}  // namespace Qel::Testing
