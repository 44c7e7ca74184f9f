#include "engine/core/TreeWalk.h"

#include "engine/base/Ref.h"

namespace engine {

int TreeWalk::depth_ = 0;
std::vector<Ref*> TreeWalk::deferred_;

TreeWalk::TreeWalk() {
    ++depth_;
}

TreeWalk::~TreeWalk() {
    if (--depth_ > 0) {
        return;
    }
    // Releasing may destroy nodes whose destructors detach more children; keep the walk open
    // until the list stays empty.
    ++depth_;
    while (!deferred_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(deferred_);
        for (Ref* object : batch) {
            object->release();
        }
    }
    --depth_;
}

void TreeWalk::release(Ref* object) {
    if (depth_ > 0) {
        deferred_.push_back(object);
    } else {
        object->release();
    }
}

}  // namespace engine
