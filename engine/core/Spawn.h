#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/ActionInterval.h"

namespace engine {

// Runs actions side by side, all starting together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn() = default;
    // What a frame reads of each action, side by side in one allocation.
    struct Part {
        RefPtr<FiniteTimeAction> action;
        double length = 0.0;
        bool running = false;
    };
    std::vector<Part> parts_;
};

}  // namespace engine
