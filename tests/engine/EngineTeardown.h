#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/core/UserDefault.h"

namespace engine {

// Leaves nothing of a scene test behind: the director's scenes and timers, the pool, the
// caches, the preferences (unwritten) and the file settings.
inline void dropEngineState() {
    Director::resetForTests();
    AutoreleasePool::current().drain();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
}

}  // namespace engine
