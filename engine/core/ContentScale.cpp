/*
 * Holds one process-wide scale, starting at 1; zero, negative and NaN factors are ignored.
 */
#include "engine/core/ContentScale.h"

namespace engine {
namespace {
float contentScale = 1.0f;
}

float getContentScaleFactor() {
    return contentScale;
}

void setContentScaleFactor(float factor) {
    if (factor > 0.0f) {
        contentScale = factor;
    }
}

}  // namespace engine
