#pragma once

#include <functional>
#include <string>

#include "engine/base/Size.h"
#include "engine/core/Node.h"
#include "engine/ui/Menu.h"

namespace SHUI {

class SHPageIndicatorLayer;

// Whoever hears of a tapped page dot.
class SHPageIndexProtocol {
public:
    virtual ~SHPageIndexProtocol() = default;
};

// A row of tappable page dots. Without a highlight picture the current dot is told apart by
// tint: white, the others grey.
class SHPageIndicatorLayer : public engine::Node {
public:
    using PageChangeSelector = std::function<void(SHPageIndicatorLayer* indicator)>;

    static constexpr int kMenuTag = 10000;
    static constexpr int kFirstDotTag = 20000;

    // An empty highlight name means tinted dots. Null when the normal picture cannot be loaded.
    static SHPageIndicatorLayer* pageIndicatorWithImage(const std::string& normalImage,
                                                        const std::string& highlightImage);
    bool initWithImage(const std::string& normalImage, const std::string& highlightImage);

    // A tapped dot becomes the current page, then the target hears of it.
    virtual void pageIndexCallback(engine::Ref* sender);
    virtual unsigned getPageCount() const { return pageCount_; }
    // Rebuilds the dots when the count changes; the first page becomes current.
    virtual void setPageCount(unsigned count);
    virtual unsigned getCurrentPage() const { return currentPage_; }
    // Ignored for the current page and for pages past the last.
    virtual void setCurrentPage(unsigned page);
    virtual int getIndicatorSpace() const { return indicatorSpace_; }
    virtual void setIndicatorSpace(int space) { indicatorSpace_ = space; }
    // Not retained.
    virtual SHPageIndexProtocol* getTarget() const { return target_; }
    virtual void setTarget(SHPageIndexProtocol* target) { target_ = target; }
    virtual const PageChangeSelector& getPageChangeSelector() const { return selector_; }
    virtual void setPageChangeSelector(PageChangeSelector selector) {
        selector_ = std::move(selector);
    }
    virtual const std::string& getNormalIndicator() const { return normalIndicator_; }
    virtual void setNormalIndicator(const std::string& image) { normalIndicator_ = image; }
    virtual const std::string& getHighlightIndicator() const { return highlightIndicator_; }
    virtual void setHighlightIndicator(const std::string& image) { highlightIndicator_ = image; }

    // count × dot width + space × (count + 1) wide, one dot high.
    engine::Size getPageIndicatorSize() const;
    engine::Menu* getMenu() const;

private:
    void rebuild();
    void refresh();
    void showDot(unsigned page, bool current);

    unsigned previousPage_ = 0;
    engine::Size dotSize_;
    unsigned pageCount_ = 0;
    unsigned currentPage_ = 0;
    int indicatorSpace_ = 5;
    std::string normalIndicator_;
    std::string highlightIndicator_;
    SHPageIndexProtocol* target_ = nullptr;
    PageChangeSelector selector_;
};

}  // namespace SHUI
