#pragma once

#include "engine/ui/TableViewCell.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine
namespace SHUI {
class SHSpriteWeb;
}

// One row of the friends' lives list: the friend's picture, a sentence with their name, a
// heart with "x1" and the tick. The cell lays itself out whenever its size is set.
class KZLifeCell : public engine::TableViewCell {
public:
    static KZLifeCell* create();
    bool init() override;
    void setContentSize(const engine::Size& size) override;

    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getHeart() const { return heart_; }
    engine::Sprite* getTickMark() const { return tickMark_; }
    engine::LabelTTF* getCountLabel() const { return countLabel_; }
    engine::LabelTTF* getNameLabel() const { return nameLabel_; }
    SHUI::SHSpriteWeb* getPicture() const { return picture_; }

    static constexpr const char* kPlaceholder = "touxiang1.png";

private:
    void layout();

    engine::Sprite* background_ = nullptr;
    engine::Sprite* heart_ = nullptr;
    engine::Sprite* tickMark_ = nullptr;
    engine::LabelTTF* countLabel_ = nullptr;
    engine::LabelTTF* nameLabel_ = nullptr;
    SHUI::SHSpriteWeb* picture_ = nullptr;
};
