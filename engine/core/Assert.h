#pragma once

namespace engine {

// A broken precondition that the interface already guarantees: tells the player in a message
// box titled "Assert error" and returns, so the caller carries on with a neutral result.
void reportAssert(const char* file, const char* function, int line);

}  // namespace engine

// Evaluates to the condition, so a caller can both report and bail out:
//   if (!ENGINE_ASSERT(frame)) return nullptr;
#define ENGINE_ASSERT(condition) \
    ((condition) ? true : (::engine::reportAssert(__FILE__, __func__, __LINE__), false))
