#include "engine/core/ActionInstant.h"

namespace engine {

void ActionInstant::step(float /*dt*/) {
    setDone();
    update(1.0f);
}

}  // namespace engine
