/*
 * Hands models with their ids from one thread to another, first in, first out, under one mutex.
 * Add and Clear wait for the lock, while both Get forms only try it, so a taking thread never
 * blocks on it.
 */
#include "Qel/Tessik/PreloadModelBuffer.h"

#include <deque>
#include <mutex>

namespace Qel::Tessik {

struct PreloadModelBuffer::Impl {
    struct Entry {
        unsigned int id;
        std::shared_ptr<BaseModelWrapper> model;
    };

    std::mutex mutex;
    std::deque<Entry> queue;
};

PreloadModelBuffer::PreloadModelBuffer() : impl(new Impl) {}

PreloadModelBuffer::~PreloadModelBuffer() {
    delete impl;
}

void PreloadModelBuffer::Add(unsigned int id, const std::shared_ptr<BaseModelWrapper>& model) {
    const std::lock_guard<std::mutex> lock(impl->mutex);
    impl->queue.push_back({id, model});
}

void PreloadModelBuffer::Clear() {
    const std::lock_guard<std::mutex> lock(impl->mutex);
    impl->queue.clear();
}

// False means empty or locked just now, so the caller has to ask again later; the outputs are then
// unchanged.
bool PreloadModelBuffer::Get(unsigned int& id, std::shared_ptr<BaseModelWrapper>& model) {
    const std::unique_lock<std::mutex> lock(impl->mutex, std::try_to_lock);
    if (!lock.owns_lock() || impl->queue.empty()) {
        return false;
    }
    id = impl->queue.front().id;
    model = std::move(impl->queue.front().model);
    impl->queue.pop_front();
    return true;
}

// Takes the whole queue in order, appending to both vectors without clearing them, so that equal
// indices match only if they came in with equal lengths.
bool PreloadModelBuffer::Get(std::vector<unsigned int>& ids,
                             std::vector<std::shared_ptr<BaseModelWrapper>>& models) {
    const std::unique_lock<std::mutex> lock(impl->mutex, std::try_to_lock);
    if (!lock.owns_lock() || impl->queue.empty()) {
        return false;
    }
    for (Impl::Entry& entry : impl->queue) {
        ids.push_back(entry.id);
        models.push_back(std::move(entry.model));
    }
    impl->queue.clear();
    return true;
}

}  // namespace Qel::Tessik
