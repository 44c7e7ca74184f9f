/*
 * Shows one sprite per page and marks the current page by swapping textures. The sprites are made
 * once in init and tagged with their page number, which is how the current one is found later.
 * Only the image names are kept, and the textures are asked for again by name at each change.
 */
#include "ui/scroll/SHIndicator.h"

#include "engine/core/Sprite.h"
#include "ui/widget/SHSpriteFile.h"

SHIndicator* SHIndicator::create(const std::string& normalImage, const std::string& highlightImage,
                                 int totalPages, int currentPage, float space) {
    auto* indicator = new SHIndicator();
    if (!indicator->init(normalImage, highlightImage, totalPages, currentPage, space)) {
        delete indicator;
        return nullptr;
    }
    indicator->autorelease();
    return indicator;
}

bool SHIndicator::init(const std::string& normalImage, const std::string& highlightImage,
                       int totalPages, int currentPage, float space) {
    engine::Texture2D* normal = SHSpriteFile::texture(normalImage);
    // Both images are checked before any field is set or child added, so a failed init leaves the
    // node as it was.
    if (!normal || !SHSpriteFile::texture(highlightImage)) {
        return false;
    }
    normalImage_ = normalImage;
    highlightImage_ = highlightImage;
    totalPages_ = totalPages;
    currentPage_ = currentPage;
    setVisible(totalPages > 1);
    const engine::Size dot = normal->getContentSize();
    for (int i = 0; i < totalPages; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(normal);
        // With dots 10 wide and a space of 4, three pages sit at x = 5, 19 and 33, and the content
        // width below is 3 × 10 + 2 × 4 = 38.
        sprite->setPosition(static_cast<float>(i) * (space + dot.width) + dot.width / 2.0f,
                            dot.height / 2.0f);
        addChild(sprite, 0, i);
    }
    // A page without a dot finds no child here, and no dot is highlighted.
    if (auto* current = static_cast<engine::Sprite*>(getChildByTag(currentPage))) {
        current->setTexture(SHSpriteFile::texture(highlightImage_));
    }
    setAnchorPoint({0.5f, 0.5f});
    const auto count = static_cast<float>(totalPages);
    setContentSize(
        {totalPages > 0 ? count * dot.width + (count - 1.0f) * space : 0.0f, dot.height});
    return true;
}

void SHIndicator::gotoPage(int page) {
    currentPage_ = page;
    engine::Texture2D* normal = SHSpriteFile::texture(normalImage_);
    // Resets the whole row, so it does not matter which dot was highlighted before. The cast
    // requires that the children are all sprites.
    for (engine::Node* child : getChildren()) {
        static_cast<engine::Sprite*>(child)->setTexture(normal);
    }
    if (auto* current = static_cast<engine::Sprite*>(getChildByTag(page))) {
        current->setTexture(SHSpriteFile::texture(highlightImage_));
    }
}

void SHIndicator::setCurrentPage(int page) {
    if (page != currentPage_) {
        gotoPage(page);
    }
}
