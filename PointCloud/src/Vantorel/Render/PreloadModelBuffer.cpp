#include "Qel/Tessik/PreloadModelBuffer.h"

#include <deque>
#include <mutex>

namespace Qel::Tessik {

// Models leave the queue under the lock but are released only after it is unlocked: a model's
// destructor is the host's code and may add to or clear this very buffer.
struct PreloadModelBuffer::Impl {
    struct Entry {
        unsigned int id = 0;
        std::shared_ptr<BaseModelWrapper> model;
    };

    // Releases every entry; false when there was none.
    bool ReleaseAll() {
        std::deque<Entry> taken;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            taken.swap(queue);
        }
        return !taken.empty();
    }

    std::mutex mutex;
    std::deque<Entry> queue;
};

PreloadModelBuffer::PreloadModelBuffer() : impl(new Impl) {}

PreloadModelBuffer::~PreloadModelBuffer() {
    // Until no released model has added another.
    while (impl->ReleaseAll()) {
    }
    delete impl;
}

void PreloadModelBuffer::Add(unsigned int id, const std::shared_ptr<BaseModelWrapper>& model) {
    const std::lock_guard<std::mutex> lock(impl->mutex);
    impl->queue.push_back({id, model});
}

void PreloadModelBuffer::Clear() {
    impl->ReleaseAll();
}

bool PreloadModelBuffer::Get(unsigned int& id, std::shared_ptr<BaseModelWrapper>& model) {
    Impl::Entry taken;
    {
        const std::unique_lock<std::mutex> lock(impl->mutex, std::try_to_lock);
        if (!lock.owns_lock() || impl->queue.empty()) {
            return false;
        }
        taken = std::move(impl->queue.front());
        impl->queue.pop_front();
    }
    id = taken.id;
    model = std::move(taken.model);  // releases the caller's previous model, unlocked
    return true;
}

bool PreloadModelBuffer::Get(std::vector<unsigned int>& ids,
                             std::vector<std::shared_ptr<BaseModelWrapper>>& models) {
    std::deque<Impl::Entry> taken;
    {
        const std::unique_lock<std::mutex> lock(impl->mutex, std::try_to_lock);
        if (!lock.owns_lock() || impl->queue.empty()) {
            return false;
        }
        // Room first, so that the appending below cannot fail with entries already taken.
        ids.reserve(ids.size() + impl->queue.size());
        models.reserve(models.size() + impl->queue.size());
        taken.swap(impl->queue);
    }
    for (Impl::Entry& entry : taken) {
        ids.push_back(entry.id);
        models.push_back(std::move(entry.model));
    }
    return true;
}

}  // namespace Qel::Tessik
