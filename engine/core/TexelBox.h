#pragma once

namespace engine {

// A rectangle of texels, in pixels from the top left of a picture; right and bottom are past it.
struct TexelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty() const { return right <= left || bottom <= top; }
    int area() const { return isEmpty() ? 0 : (right - left) * (bottom - top); }
};

}  // namespace engine
