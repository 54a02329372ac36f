#include <gtest/gtest.h>

#include <atomic>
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

// A take while another thread holds the lock returns false at once, even with entries waiting.
TEST(PreloadModelBufferTest, TakeFailsAtOnceWhileTheLockIsHeld) {
    PreloadModelBuffer buffer;
    const ModelPtr a = std::make_shared<PatternModel>();
    buffer.Add(1, a);
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    // A model whose destruction, inside Clear, holds the lock until the test lets go.
    class BlockingModel : public PatternModel {
    public:
        BlockingModel(std::atomic<bool>& insideFlag, std::atomic<bool>& releaseFlag)
            : insideNow(insideFlag), releaseNow(releaseFlag) {}
        ~BlockingModel() override {
            insideNow = true;
            for (int spin = 0; spin < 100'000'000 && !releaseNow; ++spin) {
                std::this_thread::yield();
            }
        }

    private:
        std::atomic<bool>& insideNow;
        std::atomic<bool>& releaseNow;
    };
    buffer.Add(2, std::make_shared<BlockingModel>(inside, release));
    buffer.Add(3, a);

    std::thread clearer([&] {
        unsigned int id = 0;
        ModelPtr model;
        // Leaves the blocking model as the front entry, then clears while holding the lock.
        buffer.Get(id, model);
        buffer.Clear();
    });
    for (int spin = 0; spin < 100'000'000 && !inside; ++spin) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(inside);
    unsigned int id = 0;
    ModelPtr model;
    std::vector<unsigned int> ids;
    std::vector<ModelPtr> models;
    EXPECT_FALSE(buffer.Get(id, model));
    EXPECT_FALSE(buffer.Get(ids, models));
    release = true;
    clearer.join();
    EXPECT_FALSE(buffer.Get(id, model));
}

}  // namespace
}  // namespace Qel::Testing
