#pragma once

namespace engine {

// Device pixels per design point of textures (1 on a desktop unless high-resolution art is
// used). The director sets it; textures read it to give their sizes in points.
float getContentScaleFactor();
void setContentScaleFactor(float factor);

}  // namespace engine
