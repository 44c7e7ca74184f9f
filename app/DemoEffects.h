#pragma once

#include "engine/ui/MotionStreak.h"
#include "engine/ui/ParticleSystem.h"

namespace gravelurk {

// A small fire of additive sparks, read from a particle property list as the editors write it;
// null (logged) when its texture or the document cannot be used.
engine::ParticleSystem* createDemoFire();
// A glowing ribbon that follows wherever the streak is moved.
engine::MotionStreak* createDemoStreak();

}  // namespace gravelurk
