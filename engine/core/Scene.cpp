#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    const Director& director = Director::getInstance();
    // Without a design area, scenes are laid out for the window as it is and follow it.
    if (director.hasDesignResolution()) {
        designArea_ = director.getWinSize();
    }
    setContentSize(director.getWinSize());
    return true;
}

}  // namespace engine
