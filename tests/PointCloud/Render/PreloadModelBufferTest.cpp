#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "Qel/Tessik/PreloadModelBuffer.h"
#include "RenderTestDoubles.h"

namespace Qel::Testing {
namespace {

using Tessik::BaseModelWrapper;
using Tessik::PreloadModelBuffer;
using ModelPtr = std::shared_ptr<BaseModelWrapper>;

TEST(PreloadModelBufferTest, EmptyBufferLeavesOutputsAlone) {
    PreloadModelBuffer buffer;
    const ModelPtr previous = std::make_shared<PatternModel>();
    unsigned int id = 9;
    ModelPtr model = previous;
    EXPECT_FALSE(buffer.Get(id, model));
    EXPECT_EQ(id, 9u);
    EXPECT_EQ(model, previous);

    std::vector<unsigned int> ids{4};
    std::vector<ModelPtr> models{previous};
    EXPECT_FALSE(buffer.Get(ids, models));
    EXPECT_EQ(ids, std::vector<unsigned int>{4});
    EXPECT_EQ(models.size(), 1u);
}

TEST(PreloadModelBufferTest, EntriesComeOutInTheOrderTheyWentIn) {
    PreloadModelBuffer buffer;
    const ModelPtr a = std::make_shared<PatternModel>();
    const ModelPtr b = std::make_shared<PatternModel>();
    buffer.Add(1, a);
    buffer.Add(2, b);
    unsigned int id = 0;
    ModelPtr model;
    ASSERT_TRUE(buffer.Get(id, model));
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(model, a);
    ASSERT_TRUE(buffer.Get(id, model));
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(model, b);
    EXPECT_FALSE(buffer.Get(id, model));
    EXPECT_EQ(model, b);
    EXPECT_EQ(a.use_count(), 1) << "taking released the buffer's share";
}

TEST(PreloadModelBufferTest, TakingAllAppendsBehindWhatTheVectorsHeld) {
    PreloadModelBuffer buffer;
    const ModelPtr m = std::make_shared<PatternModel>();
    const ModelPtr a = std::make_shared<PatternModel>();
    const ModelPtr b = std::make_shared<PatternModel>();
    buffer.Add(1, a);
    buffer.Add(2, b);
    std::vector<unsigned int> ids{9};
    std::vector<ModelPtr> models{m};
    ASSERT_TRUE(buffer.Get(ids, models));
    EXPECT_EQ(ids, (std::vector<unsigned int>{9, 1, 2}));
    EXPECT_EQ(models, (std::vector<ModelPtr>{m, a, b}));
    unsigned int id = 0;
    ModelPtr model;
    EXPECT_FALSE(buffer.Get(id, model));
}

TEST(PreloadModelBufferTest, ClearAndDestructionReleaseTheShares) {
    const ModelPtr a = std::make_shared<PatternModel>();
    {
        PreloadModelBuffer buffer;
        buffer.Add(1, a);
        buffer.Add(1, a);
        EXPECT_EQ(a.use_count(), 3);
        buffer.Clear();
        EXPECT_EQ(a.use_count(), 1);
        buffer.Add(3, a);
    }
    EXPECT_EQ(a.use_count(), 1);
}

// One thread adds and clears in a tight loop while another takes; every model taken was added,
// ids arrive in ascending order, and taking never blocks (it may report nothing while busy).
TEST(PreloadModelBufferTest, TakerNeverWaitsWhileAnotherThreadAdds) {
    constexpr unsigned int kModels = 2000;
    PreloadModelBuffer buffer;
    const ModelPtr shared = std::make_shared<PatternModel>();
    std::atomic<bool> addingDone{false};

    std::thread producer([&] {
        for (unsigned int id = 1; id <= kModels; ++id) {
            buffer.Add(id, shared);
        }
        addingDone = true;
    });
    std::vector<unsigned int> taken;
    unsigned int attempts = 0;
    constexpr unsigned int kMaxAttempts = 50'000'000;
    while (attempts < kMaxAttempts && taken.size() < kModels) {
        ++attempts;
        unsigned int id = 0;
        ModelPtr model;
        if (buffer.Get(id, model)) {
            EXPECT_EQ(model, shared);
            taken.push_back(id);
        } else if (addingDone && taken.size() < kModels) {
            std::vector<unsigned int> rest;
            std::vector<ModelPtr> models;
            if (buffer.Get(rest, models)) {
                taken.insert(taken.end(), rest.begin(), rest.end());
            }
        }
    }
    producer.join();
    ASSERT_EQ(taken.size(), kModels);
    for (unsigned int index = 0; index < kModels; ++index) {
        ASSERT_EQ(taken[index], index + 1);
    }
}

// A take while another thread holds the lock returns false, even with entries waiting. One
// thread adds without pause; this one only takes after its earlier adds were counted, so the
// queue is never empty when a take here reports nothing: that take found the lock held.
TEST(PreloadModelBufferTest, TakeFailsWhileTheLockIsHeld) {
    PreloadModelBuffer buffer;
    const ModelPtr a = std::make_shared<PatternModel>();
    std::atomic<unsigned int> added{0};
    std::atomic<bool> stop{false};
    std::thread adder([&] {
        while (!stop) {
            buffer.Add(1, a);
            ++added;
        }
    });
    unsigned int taken = 0;
    bool foundBusy = false;
    for (int attempt = 0; attempt < 50'000'000 && !foundBusy; ++attempt) {
        const bool waiting = added.load() > taken;
        unsigned int id = 0;
        ModelPtr model;
        if (buffer.Get(id, model)) {
            ++taken;
        } else {
            foundBusy = waiting;
        }
    }
    stop = true;
    adder.join();
    EXPECT_TRUE(foundBusy);
}

// Runs the work on a thread of its own; false when it has not ended in time (a deadlock). The
// blocked thread is then left behind with the state it shares.
bool EndsInTime(std::function<void()> work) {
    auto ended = std::make_shared<std::promise<void>>();
    std::future<void> endedFuture = ended->get_future();
    std::thread([work = std::move(work), ended] {
        work();
        ended->set_value();
    }).detach();
    return endedFuture.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

// A model whose destructor adds a further model to the buffer that held it, or clears it.
class ReenteringModel : public PatternModel {
public:
    ReenteringModel(PreloadModelBuffer& owner, bool clearsInstead, ModelPtr further)
        : buffer(owner), clears(clearsInstead), furtherModel(std::move(further)) {}
    ~ReenteringModel() override {
        if (clears) {
            buffer.Clear();
        } else {
            buffer.Add(7, furtherModel);
        }
    }

private:
    PreloadModelBuffer& buffer;
    bool clears;
    ModelPtr furtherModel;
};

// Every call that releases models does so after unlocking, so a model's destructor may use the
// same buffer; what each call returns and the order of the queue stay the same.
TEST(PreloadModelBufferTest, ReleasedModelsMayUseTheBufferThatHeldThem) {
    struct Scenario {
        std::unique_ptr<PreloadModelBuffer> buffer = std::make_unique<PreloadModelBuffer>();
        unsigned int id = 0;
        ModelPtr model;  // the caller's
    };
    struct Case {
        const char* what;
        bool heldByCaller;  // else held by the buffer, as entry 1
        // Releases the reentering model (which holds no other share by then).
        std::function<void(Scenario&)> release;
    };
    const Case cases[] = {
        {"Clear", false, [](Scenario& s) { s.buffer->Clear(); }},
        {"Get of one, replacing the caller's model", true,
         [](Scenario& s) {
             s.buffer->Add(5, std::make_shared<PatternModel>());
             EXPECT_TRUE(s.buffer->Get(s.id, s.model));
             EXPECT_EQ(s.id, 5U);
         }},
        {"Get of all, then dropping what it gave", false,
         [](Scenario& s) {
             std::vector<unsigned int> ids;
             std::vector<ModelPtr> models;
             EXPECT_TRUE(s.buffer->Get(ids, models));
             EXPECT_EQ(ids, std::vector<unsigned int>{1});
         }},
        {"destruction of the buffer", false, [](Scenario& s) { s.buffer.reset(); }},
    };
    for (const bool clears : {false, true}) {
        for (const Case& row : cases) {
            SCOPED_TRACE(::testing::Message() << row.what << (clears ? ", clearing" : ", adding"));
            auto scenario = std::make_shared<Scenario>();
            auto furtherModel = std::make_shared<PatternModel>();
            const std::weak_ptr<BaseModelWrapper> further = furtherModel;
            auto reentering = std::make_shared<ReenteringModel>(*scenario->buffer, clears,
                                                                std::move(furtherModel));
            if (row.heldByCaller) {
                scenario->model = std::move(reentering);
            } else {
                scenario->buffer->Add(1, std::move(reentering));
            }
            ASSERT_TRUE(EndsInTime([scenario, release = row.release] { release(*scenario); }))
                << "deadlocked";
            if (scenario->buffer == nullptr) {
                EXPECT_TRUE(further.expired()) << "what a released model added is released too";
                continue;
            }
            unsigned int id = 0;
            ModelPtr model;
            EXPECT_EQ(scenario->buffer->Get(id, model), !clears);
            EXPECT_EQ(model, clears ? nullptr : further.lock());
        }
    }
}

}  // namespace
}  // namespace Qel::Testing
