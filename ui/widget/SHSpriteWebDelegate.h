#pragma once

namespace SHUI {

class SHSpriteWeb;

// Told after a web sprite has shown its picture, or has given up on it.
class SHSpriteWebDelegate {
public:
    virtual ~SHSpriteWebDelegate() = default;
    virtual void spriteWebDidShow(SHSpriteWeb* sprite) { (void)sprite; }
    virtual void spriteWebDidFail(SHSpriteWeb* sprite) { (void)sprite; }
};

}  // namespace SHUI
