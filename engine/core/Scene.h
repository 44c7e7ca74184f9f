#pragma once

#include "engine/core/Node.h"

namespace engine {

// The root of what the director shows: a node as large as the design area whose lower-left
// corner sits at its position.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // True for the scenes that animate from one scene to another (TransitionScene).
    virtual bool isTransition() const { return false; }
};

}  // namespace engine
