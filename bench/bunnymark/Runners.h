#pragma once

#include "bench/bunnymark/RunSettings.h"

namespace bunnymark {

// Our engine: a scene of sprites moved and turned by actions, drawn by the director through the
// batching SdlRenderer.
RunResult runEngine(const RunSettings& settings);

// Raw SDL, the ceiling of our back end: the same motion worked out directly and the whole frame
// sent as one SDL_RenderGeometry call.
RunResult runRawSdl(const RunSettings& settings);

// SFML's vertex-array batch, the peer: the same motion in one sf::VertexArray of quads. OpenGL
// only.
RunResult runSfml(const RunSettings& settings);

}  // namespace bunnymark
