#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"

namespace SHUI {

// A full-window background picture, centred and scaled to cover the whole window whatever its
// shape.
class SHBgLayer : public engine::Layer {
public:
    // Null when the file cannot be loaded or there is no texture.
    static SHBgLayer* create(const std::string& file);
    static SHBgLayer* create(engine::Texture2D* texture);

    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(engine::Texture2D* texture);
    // Replace the picture, keeping scale and position; nothing before initialisation.
    virtual void setBackground(engine::Texture2D* texture);
    virtual void setBackground(const std::string& file);
    virtual engine::Sprite* getBackgroundSprite() const { return backgroundSprite_; }

private:
    engine::Sprite* backgroundSprite_ = nullptr;
};

}  // namespace SHUI
