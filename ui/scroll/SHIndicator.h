#pragma once

#include <string>

#include "engine/core/Node.h"
#include "ui/scroll/SHIndicatorDelegate.h"

// A row of page dots with the current page's highlighted; hidden when there is only one page.
// Usually the pager's indicator delegate.
class SHIndicator : public engine::Node, public SHIndicatorDelegate {
public:
    // Null when a dot image cannot be loaded. space is the gap between dots.
    static SHIndicator* create(const std::string& normalImage, const std::string& highlightImage,
                               int totalPages, int currentPage, float space);

    // Within 0 … totalPages − 1, as the pager's clamp guarantees.
    void gotoPage(int page) override;
    virtual bool init(const std::string& normalImage, const std::string& highlightImage,
                      int totalPages, int currentPage, float space);
    virtual int getCurrentPage() const { return currentPage_; }
    // Acts only when the page differs.
    virtual void setCurrentPage(int page);
    virtual int getTotalPages() const { return totalPages_; }

private:
    using engine::Node::init;

    std::string normalImage_;
    std::string highlightImage_;
    int totalPages_ = 0;
    int currentPage_ = 0;
};
