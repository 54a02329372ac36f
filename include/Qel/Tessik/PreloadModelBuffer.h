#pragma once

#include <memory>
#include <vector>

#include "Qel/Tessik/TessikExport.h"

namespace Qel::Tessik {

class BaseModelWrapper;

// A first-in, first-out queue of models with their ids, shared by any number of threads. It
// shares each model until the model is taken or cleared. Adding and clearing wait for the
// lock; taking never waits and reports nothing taken while another thread holds the queue.
// No thread may use the buffer while it is destroyed.
class TESSIK_API PreloadModelBuffer {
public:
    PreloadModelBuffer();
    ~PreloadModelBuffer();
    PreloadModelBuffer(const PreloadModelBuffer&) = delete;
    PreloadModelBuffer& operator=(const PreloadModelBuffer&) = delete;

    void Add(unsigned int id, const std::shared_ptr<BaseModelWrapper>& model);
    void Clear();
    // The oldest entry; false, with both outputs untouched, when the queue is empty or busy.
    bool Get(unsigned int& id, std::shared_ptr<BaseModelWrapper>& model);
    // Appends every entry, oldest first; false, with both vectors untouched, when the queue is
    // empty or busy.
    bool Get(std::vector<unsigned int>& ids,
             std::vector<std::shared_ptr<BaseModelWrapper>>& models);

private:
    struct Impl;
    Impl* impl;
};

}  // namespace Qel::Tessik
