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

    // The design area the scene was made in, which it is laid out for; empty when it was made
    // before any was set.
    const Size& getDesignArea() const { return designArea_; }
    // A scene that lays itself out again when the window changes is shown in the window's
    // design area; any other keeps the one it was made in. Set before the scene runs.
    void setFollowsWindow(bool follows) { followsWindow_ = follows; }
    bool followsWindow() const { return followsWindow_; }

private:
    Size designArea_;
    bool followsWindow_ = false;
};

}  // namespace engine
