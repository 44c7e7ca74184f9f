#pragma once

#include "engine/ui/TableViewCell.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine
namespace SHUI {
class SHSpriteWeb;
}

// One friend in the lives list: the tick, the friend's picture, a sentence naming the friend
// and a heart with "x1", on a strip. Setting its size lays the row out.
class KZLifeCell : public engine::TableViewCell {
public:
    static KZLifeCell* create();
    bool init() override;

    void setContentSize(const engine::Size& size) override;

    engine::Sprite* getTickMark() const { return tickMark_; }
    engine::LabelTTF* getNameLabel() const { return nameLabel_; }
    SHUI::SHSpriteWeb* getPicture() const { return picture_; }

    static constexpr const char* kPlaceholder = "touxiang1.png";

private:
    engine::Sprite* background_ = nullptr;
    engine::Sprite* heart_ = nullptr;
    engine::Sprite* tickMark_ = nullptr;
    engine::LabelTTF* countLabel_ = nullptr;
    engine::LabelTTF* nameLabel_ = nullptr;
    SHUI::SHSpriteWeb* picture_ = nullptr;
};
