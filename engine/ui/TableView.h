#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

// A scroll view of equal rows from a data source, holding cells only for the rows in view:
// rows that scroll out give their cells back for reuse. Vertical tables list row 0 at the top
// (top-down) or at the bottom; horizontal ones from the left.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    // The data source is not retained. Null without one.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize);

    // Not retained; it also hears the scroll view's calls.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for the number of rows and every row in view.
    void reloadData();
    // A cell put aside for reuse, or null.
    TableViewCell* dequeueCell();
    // The cell showing row idx, or null when the row is not in view.
    TableViewCell* cellAtIndex(unsigned idx) const;
    // The cells in use, in no particular order.
    const std::vector<RefPtr<TableViewCell>>& getCellsInUse() const { return cellsUsed_; }

    void onTouchEnded(Touch* touch) override;

protected:
    void onScroll() override;

private:
    bool isVertical() const { return getDirection() != Direction::Horizontal; }
    void updateContentSize();
    Point positionForIndex(unsigned idx) const;
    // The row at a point in the container's space, or kInvalidIndex.
    unsigned indexForPoint(const Point& containerPoint) const;
    void recycle(std::size_t usedIndex);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    std::vector<RefPtr<TableViewCell>> cellsUsed_;
    std::vector<RefPtr<TableViewCell>> cellsFreed_;
    unsigned count_ = 0;
    Size cellSize_;
};

}  // namespace engine
