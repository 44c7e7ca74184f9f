/*
 * Shows a row of page dots as menu items and keeps the current page in step with taps. A new page
 * count rebuilds the whole menu, while a page change, from setCurrentPage or from a tap, goes
 * through refresh and touches just the dots of previousPage_ and currentPage_. Item tags carry the
 * page number in both directions: from page to dot when drawing, and from dot to page when tapped.
 */
#include "ui/scroll/SHPageIndicatorLayer.h"

#include "engine/core/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "ui/widget/SHSpriteFile.h"

namespace SHUI {
namespace {

const engine::Color3B kOtherDot{166, 166, 166};
const engine::Color3B kCurrentDot{255, 255, 255};

}  // namespace

SHPageIndicatorLayer* SHPageIndicatorLayer::pageIndicatorWithImage(
    const std::string& normalImage, const std::string& highlightImage) {
    auto* indicator = new SHPageIndicatorLayer();
    if (!indicator->initWithImage(normalImage, highlightImage)) {
        delete indicator;
        return nullptr;
    }
    indicator->autorelease();
    return indicator;
}

bool SHPageIndicatorLayer::initWithImage(const std::string& normalImage,
                                         const std::string& highlightImage) {
    // Only the normal picture is loaded here, to measure a dot; the highlight name is stored
    // without a check.
    engine::Texture2D* normal = SHSpriteFile::texture(normalImage);
    if (!normal) {
        return false;
    }
    dotSize_ = normal->getContentSize();
    normalIndicator_ = normalImage;
    highlightIndicator_ = highlightImage;
    return true;
}

engine::Size SHPageIndicatorLayer::getPageIndicatorSize() const {
    const auto count = static_cast<float>(pageCount_);
    // The space is counted at both ends as well as between dots: three dots 10 wide with a space
    // of 5 give 30 + 20 = 50.
    return {count * dotSize_.width + static_cast<float>(indicatorSpace_) * (count + 1.0f),
            dotSize_.height};
}

// Null until a rebuild has run with at least one page.
engine::Menu* SHPageIndicatorLayer::getMenu() const {
    return static_cast<engine::Menu*>(getChildByTag(kMenuTag));
}

void SHPageIndicatorLayer::setPageCount(unsigned count) {
    if (count == pageCount_) {
        return;
    }
    pageCount_ = count;
    // Both are reset before the rebuild, which reads currentPage_ to choose the highlighted dot.
    // The selector is not called.
    previousPage_ = currentPage_ = 0;
    rebuild();
}

// Reads the image names and the spacing as they stand now. Their setters only store a value, so a
// change to the spacing shows at the next rebuild.
void SHPageIndicatorLayer::rebuild() {
    removeAllChildren(true);
    if (pageCount_ == 0) {
        return;
    }
    const bool highlighted = !highlightIndicator_.empty();
    std::vector<engine::MenuItem*> dots;
    for (unsigned i = 0; i < pageCount_; ++i) {
        const bool current = i == currentPage_;
        engine::Sprite* picture =
            SHSpriteFile::create(current && highlighted ? highlightIndicator_ : normalIndicator_);
        engine::MenuItemSprite* dot = engine::MenuItemSprite::create(
            picture, nullptr, nullptr, [this](engine::Ref* sender) { pageIndexCallback(sender); });
        if (!dot) {
            continue;
        }
        // The tag comes from the page and not from the number of dots made, so a dot left out
        // above does not shift the pages of those after it.
        dot->setTag(kFirstDotTag + static_cast<int>(i));
        if (!highlighted) {
            dot->setColor(current ? kCurrentDot : kOtherDot);
        }
        dots.push_back(dot);
    }
    engine::Menu* menu = engine::Menu::createWithItems(dots);
    menu->setPosition(0.0f, 0.0f);
    menu->alignItemsHorizontallyWithPadding(static_cast<float>(indicatorSpace_));
    addChild(menu, 0, kMenuTag);
}

// The dots keep their places; only the two that changed are shown anew.
void SHPageIndicatorLayer::refresh() {
    if (!getMenu()) {
        rebuild();
        return;
    }
    showDot(previousPage_, false);
    showDot(currentPage_, true);
}

// Needs an existing menu, which refresh makes sure of before calling.
void SHPageIndicatorLayer::showDot(unsigned page, bool current) {
    auto* dot = static_cast<engine::MenuItemSprite*>(
        getMenu()->getChildByTag(kFirstDotTag + static_cast<int>(page)));
    if (!dot) {
        return;
    }
    dot->setColor(current ? kCurrentDot : kOtherDot);
    // With a highlight picture the tint alone would leave it on the dot that was current.
    if (!highlightIndicator_.empty()) {
        // If the picture cannot be made, the dot keeps the one it has.
        if (engine::Sprite* picture =
                SHSpriteFile::create(current ? highlightIndicator_ : normalIndicator_)) {
            dot->setNormalImage(picture);
        }
    }
}

void SHPageIndicatorLayer::setCurrentPage(unsigned page) {
    // With no pages every index is past the end, so nothing happens. A negative number converted
    // to unsigned is large and is turned away here too.
    if (page == currentPage_ || page >= pageCount_) {
        return;
    }
    previousPage_ = currentPage_;
    currentPage_ = page;
    refresh();
}

void SHPageIndicatorLayer::pageIndexCallback(engine::Ref* sender) {
    const auto* dot = dynamic_cast<engine::Node*>(sender);
    if (!dot) {
        return;
    }
    // Undoes the numbering from rebuild: tag 20003 is page 3.
    const auto page = static_cast<unsigned>(dot->getTag() - kFirstDotTag);
    // A tap on the current dot changes nothing and is not reported.
    if (page == currentPage_) {
        return;
    }
    previousPage_ = currentPage_;
    currentPage_ = page;
    // Changes the dots in place, so the tapped item is not removed during its own callback by this
    // step.
    refresh();
    // The target only decides whether to report; the selector receives this layer. It runs last,
    // so getCurrentPage already gives the new page. setCurrentPage does not report.
    if (target_ && selector_) {
        selector_(this);
    }
}

}  // namespace SHUI
