/*
 * Checks how calls to a renderer spread over its id-to-model map. A held id addresses that one
 * model, while an id outside the map addresses all models for settings, reloads and loading
 * queries, but none for visibility and transform. A counting subclass exposes the map and counts
 * purges, and a scene puts the same shared models both there and in its own map. A test can
 * therefore prepare a model's result before the call, then read the returned status, the purge
 * count and the models' state afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Qel/InternalUtils/AuxAttributes.h"
#include "Qel/Tessik/BaseRenderer.h"
#include "RenderTestDoubles.h"
#include "StatusAssertions.h"

namespace Qel::Testing {
namespace {

// These are the function names expected in statuses the renderer makes itself. A status that comes
// from a model carries another name, so comparing the name shows whether a result was passed
// through or made by the renderer.
constexpr const char* kSetModelOptions = "Qel::Tessik::BaseRenderer::SetModelOptions";
constexpr const char* kSetIntensityLUT = "Qel::Tessik::BaseRenderer::SetIntensityLUT";
constexpr const char* kSetAuxAttributes = "Qel::Tessik::BaseRenderer::SetAuxAttributes";

// A renderer that counts its cache purges and lets the tests fill its model map.
class CountingRenderer : public Tessik::BaseRenderer {
public:
    int purges = 0;
    RecordingRenderData renderData;

    Status Initialize() override { return Status(); }
    void Shutdown() override {}
    Status AddModel(unsigned int id,
                    const std::shared_ptr<Tessik::BaseModelWrapper>& model) override {
        // Assigning through the subscript replaces a model already held under the id, and a null
        // pointer is stored as a key with an empty slot. The empty-slot tests rely on null being
        // kept here.
        GetBaseModelWrapperMap()[id] = model;
        return Status();
    }
    void RemoveModel(unsigned int id) override { GetBaseModelWrapperMap().erase(id); }
    Status RenderModels() override { return Status(); }
    Status RenderModelsToPointList(int, Array&, Array&) override { return Status(); }
    bool SetCameraMatrices(const double (&)[4][4], const double (&)[4][4]) override {
        return false;
    }
    Status SetViewPort(int, int) override { return Status(); }
    bool SetGlobalOptions(const PropertyContainer&) override { return false; }
    Tessik::BaseRenderData* GetRenderData() override { return &renderData; }

protected:
    // Counting makes one purge per call distinguishable from one purge per model: with three
    // models held, a setting must still add 1 and not 3.
    void PurgeCache() override { ++purges; }
};

// Models under 7, 3 and 5, each logging into one shared order of calls.
struct Scene {
    Scene() {
        // The ids are added out of order, and the same shared pointer goes into both maps. A flag
        // or result set through the scene's map is thus seen by the renderer without adding the
        // model again.
        for (const unsigned int id : {7u, 3u, 5u}) {
            auto model = std::make_shared<PatternModel>();
            models[id] = model;
            renderer.AddModel(id, model);
        }
    }

    // Which models reloaded, in the order they did.
    std::vector<unsigned int> Reloaded() const {
        // The walk follows the keys of an ordered map, so the ids come out ascending: if 7 and
        // then 3 were called, the result is {3, 7}. A model is listed once when its call log is
        // not empty, however many entries the log has.
        std::vector<unsigned int> ids;
        for (const auto& [id, model] : models) {
            if (!model->calls.empty()) {
                ids.push_back(id);
            }
        }
        return ids;
    }

    CountingRenderer renderer;
    std::map<unsigned int, std::shared_ptr<PatternModel>> models;
};

// Each call builds a new container with the same contents, so a test can compare the options a
// model holds with the result of a second call.
PropertyContainer SomeOptions() {
    PropertyContainer options;
    const std::int32_t size = 3;
    options.Set("PointSize", TypeInfo::Make<std::int32_t>(1, 1), &size);
    return options;
}

TEST(BaseRendererTest, EmptyRendererSucceedsAndHoldsNothing) {
    CountingRenderer renderer;
    EXPECT_EQ(renderer.GetNumModels(), 0u);
    EXPECT_FALSE(renderer.IsLoading(0));
    EXPECT_FALSE(renderer.IsLoading(42));
    // With no models there is nothing that could fail, so the setting succeeds under the
    // renderer's own name and still purges once. The reload below must leave that count at 1.
    EXPECT_TRUE(
        StatusIs(renderer.SetModelOptions(42, SomeOptions()), 0, nullptr, kSetModelOptions));
    EXPECT_EQ(renderer.purges, 1);
    renderer.ReloadModels(42);
    EXPECT_EQ(renderer.purges, 1);
    EXPECT_EQ(renderer.GetBaseRenderData(), &renderer.renderData);
}

// Reaching models in id order shows in which ones ran before the failing one.
TEST(BaseRendererTest, SettingForUnheldIdStopsAtFirstFailure) {
    Scene scene;
    // Models 3, 5 and 7 are reached in that order. Model 3 succeeds, 5 fails and 7 is never asked,
    // which gives {3, 5}. The failure returns with the model's own message and function name, and
    // the purge is counted although the setting failed.
    scene.models[5]->reloadResult = TestFailure("model 5 failed");
    EXPECT_TRUE(StatusIs(scene.renderer.SetModelOptions(9, SomeOptions()), -1, "model 5 failed",
                         kTestFunction));
    EXPECT_EQ(scene.Reloaded(), (std::vector<unsigned int>{3, 5}));
    EXPECT_EQ(scene.renderer.purges, 1);
    EXPECT_EQ(scene.renderer.GetNumModels(), 3u);
}

TEST(BaseRendererTest, SettingForHeldIdReachesThatModelOnly) {
    Scene scene;
    scene.models[5]->reloadResult = TestFailure("model 5 failed");
    EXPECT_TRUE(StatusIs(scene.renderer.SetModelOptions(5, SomeOptions()), -1, "model 5 failed",
                         kTestFunction));
    EXPECT_EQ(scene.Reloaded(), (std::vector<unsigned int>{5}));
    // Model 5 is still set to fail, so success here means that it was not asked again. The logs
    // are not cleared between the two calls, hence both ids in the list below.
    EXPECT_TRUE(scene.renderer.SetModelOptions(7, SomeOptions()).IsOk());
    EXPECT_EQ(scene.Reloaded(), (std::vector<unsigned int>{5, 7}));
}

// A derived renderer may keep an id without a model (a slot it fills later); a setting for a held
// id reaches that model alone and never looks at the empty slot.
TEST(BaseRendererTest, SettingForHeldIdBesideAnEmptySlot) {
    Scene scene;
    scene.renderer.AddModel(9, nullptr);
    EXPECT_TRUE(scene.renderer.SetModelOptions(5, SomeOptions()).IsOk());
    EXPECT_EQ(scene.Reloaded(), (std::vector<unsigned int>{5}));
}

TEST(BaseRendererTest, SettingForUnheldIdReachesEveryModel) {
    Scene scene;
    EXPECT_TRUE(
        StatusIs(scene.renderer.SetModelOptions(9, SomeOptions()), 0, nullptr, kSetModelOptions));
    EXPECT_EQ(scene.Reloaded(), (std::vector<unsigned int>{3, 5, 7}));
}

// Options nested in the first model's own options: that model's take-over frees them, yet the
// models after it get the same options.
TEST(BaseRendererTest, OptionsNestedInAModelReachEveryModel) {
    Scene scene;
    PropertyContainer stored;
    stored.SetPropertyContainer("Nested", SomeOptions());
    ASSERT_TRUE(scene.models[3]->SetModelOptions(stored).IsOk());
    // This pointer leads into options owned by model 3, the first in id order. Once that model
    // takes the new options over, the pointed-to container is gone, so models 5 and 7 can get the
    // right contents only if the renderer does not depend on the caller's reference during the
    // walk.
    const PropertyContainer* nested = nullptr;
    ASSERT_TRUE(scene.models[3]->GetModelOptions().Get("Nested", nested).IsOk());

    EXPECT_TRUE(StatusIs(scene.renderer.SetModelOptions(9, *nested), 0, nullptr, kSetModelOptions));
    EXPECT_EQ(scene.renderer.purges, 1);
    for (const auto& [id, model] : scene.models) {
        EXPECT_TRUE(model->GetModelOptions() == SomeOptions()) << id;
    }
}

TEST(BaseRendererTest, IntensityTableIsForwardedWithTheModelsResult) {
    Scene scene;
    // A default-constructed table is rejected by the first model that looks at it. The same table
    // succeeds in the emptied scene below, because no model is left to check it and the renderer
    // reports its own success.
    Array shortTable;
    EXPECT_TRUE(StatusIs(scene.renderer.SetIntensityLUT(9, shortTable), -1,
                         "Inappropriate number of colors in LUT",
                         "Qel::Tessik::BaseModelWrapper::Impl::SetIntensityLUT"));
    Scene empty;
    empty.renderer.RemoveModel(3);
    empty.renderer.RemoveModel(5);
    empty.renderer.RemoveModel(7);
    EXPECT_TRUE(
        StatusIs(empty.renderer.SetIntensityLUT(9, shortTable), 0, nullptr, kSetIntensityLUT));
}

// The first model already holding the attributes ends the loop: later models keep theirs.
TEST(BaseRendererTest, EqualAttributesStopTheForwarding) {
    Scene scene;
    InternalUtils::AuxAttributes hidden;
    // The 5 is an attribute value and has nothing to do with the model stored under id 5.
    ASSERT_TRUE(hidden.SetValueVisible(5, false));
    ASSERT_TRUE(scene.models[3]->SetAuxAttributes(hidden).IsOk());
    EXPECT_TRUE(StatusIs(scene.renderer.SetAuxAttributes(9, hidden), -1, "No AuxAttributes changes",
                         "Qel::InternalUtils::AuxAttributes::Impl::Update"));
    // Setting equal attributes fails, as the renderer's call above has just shown. Success here
    // therefore proves that model 5 had not yet received them.
    EXPECT_TRUE(scene.models[5]->SetAuxAttributes(hidden).IsOk()) << "model 5 was not updated";

    Scene fresh;
    EXPECT_TRUE(
        StatusIs(fresh.renderer.SetAuxAttributes(9, hidden), 0, nullptr, kSetAuxAttributes));
}

// Id 1 is a key with an empty slot, first in id order: it addresses no model, so every operation
// sent to it reaches none (a setting fails), and every operation sent to all models passes it over.
TEST(BaseRendererTest, EmptySlotIsAddressedAsNoModelAndPassedOverByEveryWalk) {
    constexpr unsigned int kEmptySlot = 1;
    constexpr unsigned int kUnheld = 9;
    InternalUtils::AuxAttributes hidden;
    ASSERT_TRUE(hidden.SetValueVisible(5, false));
    double transform[4][4];
    MakeIdentity(transform);
    // Cell [0][3] is 0.0 in an identity matrix, so 4.0 there tells a model that received this
    // transform from one that did not.
    transform[0][3] = 4.0;
    using Call = std::function<std::optional<Status>(CountingRenderer&, unsigned int)>;
    const struct {
        const char* operation;
        // Operations that return no status yield an empty optional. Their function entry is null,
        // and the loop uses that to skip both status checks.
        Call call;
        const char* function;  // of the result, for an operation that has one
        // This is the count after the call to the empty slot alone, since the loop reads it before
        // making the second call.
        int purges;
        Status resultForAll;
        std::vector<unsigned int> reloadedForAll;
    } cases[] = {
        {"SetModelOptions",
         [](CountingRenderer& r, unsigned int id) { return r.SetModelOptions(id, SomeOptions()); },
         kSetModelOptions,
         1,
         QEL_SUCCESS(kSetModelOptions),
         {3, 5, 7}},
        {"SetIntensityLUT",
         [](CountingRenderer& r, unsigned int id) { return r.SetIntensityLUT(id, Array()); },
         kSetIntensityLUT,
         1,
         QEL_FAILURE("Inappropriate number of colors in LUT",
                     "Qel::Tessik::BaseModelWrapper::Impl::SetIntensityLUT"),
         {}},
        {"SetAuxAttributes",
         [&](CountingRenderer& r, unsigned int id) { return r.SetAuxAttributes(id, hidden); },
         kSetAuxAttributes,
         1,
         QEL_SUCCESS(kSetAuxAttributes),
         {}},
        {"ReloadModels",
         [](CountingRenderer& r, unsigned int id) {
             r.ReloadModels(id);
             return std::optional<Status>();
         },
         nullptr,
         0,
         Status(),
         {3, 5, 7}},
        {"ShowModel",
         [](CountingRenderer& r, unsigned int id) {
             r.ShowModel(id, false);
             return std::optional<Status>();
         },
         nullptr,
         1,
         Status(),
         {}},
        {"SetModelTransform",
         [&](CountingRenderer& r, unsigned int id) {
             r.SetModelTransform(id, transform);
             return std::optional<Status>();
         },
         nullptr,
         1,
         Status(),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // A new scene for each case keeps call logs, purge counts and changed attributes from
        // leaking into the next one.
        Scene scene;
        scene.renderer.AddModel(kEmptySlot, nullptr);
        // The empty slot counts as a model here: three real ones plus the null entry make 4.
        ASSERT_EQ(scene.renderer.GetNumModels(), 4u);

        // The key is held, so the call must not fall back to all models. A setting fails with its
        // own message but has already purged once.
        const std::optional<Status> none = c.call(scene.renderer, kEmptySlot);
        if (c.function != nullptr) {
            ASSERT_TRUE(none.has_value());
            EXPECT_TRUE(StatusIs(*none, -1, "No model under this id", c.function));
        }
        EXPECT_EQ(scene.renderer.purges, c.purges);
        // These four checks cover the traces the operations in the table could leave: a logged
        // reload, visibility, transform and attributes.
        for (const auto& [id, model] : scene.models) {
            EXPECT_TRUE(model->calls.empty()) << id;
            EXPECT_TRUE(model->IsShown()) << id;
            EXPECT_EQ(model->GetTransform()[0][3], 0.0) << id;
            EXPECT_TRUE(model->GetAuxAttributes().GetValueVisible(5)) << id;
        }

        // The null entry sorts first, so a walk that stopped at it or dereferenced it would not
        // reach model 3. For operations without a status, only the reload list is compared after
        // this call.
        const std::optional<Status> all = c.call(scene.renderer, kUnheld);
        if (c.function != nullptr) {
            ASSERT_TRUE(all.has_value());
            EXPECT_TRUE(StatusIs(*all, c.resultForAll.GetCode(), c.resultForAll.GetMessage(),
                                 c.resultForAll.GetFunction()));
        }
        EXPECT_EQ(scene.Reloaded(), c.reloadedForAll);
    }
}

TEST(BaseRendererTest, EmptySlotIsNotLoading) {
    Scene scene;
    scene.renderer.AddModel(1, nullptr);
    for (const auto& entry : scene.models) {
        entry.second->loading = true;
    }
    EXPECT_FALSE(scene.renderer.IsLoading(1));
    EXPECT_TRUE(scene.renderer.IsLoading(9));
    // Model 7 alone is still loading now, so the query for an unheld id must go on past the empty
    // slot and two idle models to find it.
    scene.models[3]->loading = false;
    scene.models[5]->loading = false;
    EXPECT_TRUE(scene.renderer.IsLoading(9));
}

TEST(BaseRendererTest, TransformAndVisibilityReachHeldIdsOnly) {
    Scene scene;
    double transform[4][4];
    MakeIdentity(transform);
    transform[0][3] = 4.0;
    // Unlike a setting, these two calls do not widen to all models when the id is unheld. They
    // still purge once each, which makes 2.
    scene.renderer.SetModelTransform(9, transform);
    scene.renderer.ShowModel(9, false);
    EXPECT_EQ(scene.renderer.purges, 2);
    for (const auto& [id, model] : scene.models) {
        EXPECT_TRUE(model->IsShown()) << id;
        EXPECT_EQ(model->GetTransform()[0][3], 0.0) << id;
    }
    scene.renderer.SetModelTransform(5, transform);
    scene.renderer.ShowModel(5, false);
    EXPECT_EQ(scene.models[5]->GetTransform()[0][3], 4.0);
    EXPECT_FALSE(scene.models[5]->IsShown());
    EXPECT_TRUE(scene.models[3]->IsShown());
}

TEST(BaseRendererTest, ReloadReachesOneOrEveryModelWithoutPurging) {
    Scene scene;
    // Reloading returns nothing, and this failure must not end the walk: 5 and 7 are still
    // expected after it.
    scene.models[3]->reloadResult = TestFailure("ignored");
    scene.renderer.ReloadModels(5);
    EXPECT_EQ(scene.Reloaded(), (std::vector<unsigned int>{5}));
    scene.renderer.ReloadModels(9);
    EXPECT_EQ(scene.Reloaded(), (std::vector<unsigned int>{3, 5, 7}));
    // One entry comes from the reload sent to id 5 and one from the walk over all models.
    EXPECT_EQ(scene.models[5]->calls.size(), 2u);
    EXPECT_EQ(scene.renderer.purges, 0);
}

TEST(BaseRendererTest, LoadingOfOneModelOrOfAny) {
    Scene scene;
    EXPECT_FALSE(scene.renderer.IsLoading(9));
    scene.models[7]->loading = true;
    EXPECT_TRUE(scene.renderer.IsLoading(9));
    EXPECT_FALSE(scene.renderer.IsLoading(3));
    EXPECT_TRUE(scene.renderer.IsLoading(7));
}

TEST(BaseRendererTest, ModelsOutliveTheRendererWhileSharedElsewhere) {
    auto model = std::make_shared<PatternModel>();
    {
        CountingRenderer renderer;
        renderer.AddModel(1, model);
        // One reference is the local pointer and the other sits in the renderer's map. Destroying
        // the renderer at the end of the block must release exactly that second one.
        EXPECT_EQ(model.use_count(), 2);
    }
    EXPECT_EQ(model.use_count(), 1);
}

}  // namespace
}  // namespace Qel::Testing
