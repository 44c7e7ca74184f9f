/*
 * Shows a list of equal-sized rows with cells for just the rows in view. reloadData puts the cells
 * aside, reads the row count and size again and sets the content size and starting offset.
 * onScroll turns the offset into a range of rows, recycles cells outside it and asks the data
 * source for the missing ones. Cells move between cellsUsed_ and cellsFreed_, from which
 * dequeueCell hands them back. Positions and hit tests use the count and size last read, so
 * changed data needs a reloadData.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new TableView();
    if (!table->initWithDataSource(dataSource, viewSize)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

bool TableView::initWithDataSource(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!dataSource || !ScrollView::initWithViewSize(viewSize, nullptr)) {
        return false;
    }
    dataSource_ = dataSource;
    setDirection(Direction::Vertical);
    reloadData();
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    // A reload moves the content back to its starting offset, so setting the same order again must
    // do nothing.
    if (order != fillOrder_) {
        fillOrder_ = order;
        reloadData();
    }
}

void TableView::reloadData() {
    while (!cellsUsed_.empty()) {
        recycle(cellsUsed_.size() - 1);
    }
    updateContentSize();
}

void TableView::recycle(std::size_t usedIndex) {
    // Holding the reference here keeps the cell alive through the erase and the removal from the
    // container.
    RefPtr<TableViewCell> cell = std::move(cellsUsed_[usedIndex]);
    cellsUsed_.erase(cellsUsed_.begin() + static_cast<std::ptrdiff_t>(usedIndex));
    cell->reset();
    if (cell->getParent() == getContainer()) {
        getContainer()->removeChild(cell.get(), true);
    }
    cellsFreed_.push_back(std::move(cell));
}

TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty()) {
        return nullptr;
    }
    TableViewCell* cell = cellsFreed_.front().get();
    // The erase below drops the list's reference, so this retain keeps the cell alive and the
    // autorelease balances it; the caller must retain the cell to keep it.
    cell->retain();
    cellsFreed_.erase(cellsFreed_.begin());
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (const RefPtr<TableViewCell>& cell : cellsUsed_) {
        if (cell->getIdx() == idx) {
            return cell.get();
        }
    }
    return nullptr;
}

void TableView::updateContentSize() {
    count_ = dataSource_->numberOfCellsInTableView(this);
    cellSize_ = dataSource_->cellSizeForTable(this);
    const float rows = static_cast<float>(count_);
    getContainer()->setContentSize(isVertical() ? Size(cellSize_.width, rows * cellSize_.height)
                                                : Size(rows * cellSize_.width, cellSize_.height));
    // Top-down tables start with row 0 in view.
    const bool topDown = isVertical() && fillOrder_ == VerticalFillOrder::TopDown;
    setContentOffset(topDown ? minContainerOffset() : maxContainerOffset());
}

Point TableView::positionForIndex(unsigned idx) const {
    if (!isVertical()) {
        return {static_cast<float>(idx) * cellSize_.width, 0.0f};
    }
    // Slots count up from the bottom: with 10 rows 50 high, top-down row 0 takes slot 9 at y 450.
    // idx must be below count_, or the subtraction wraps.
    const unsigned slot = fillOrder_ == VerticalFillOrder::TopDown ? count_ - 1 - idx : idx;
    return {0.0f, static_cast<float>(slot) * cellSize_.height};
}

unsigned TableView::indexForPoint(const Point& p) const {
    const float along = isVertical() ? p.y : p.x;
    const float step = isVertical() ? cellSize_.height : cellSize_.width;
    if (step <= 0.0f || along < 0.0f || along >= step * static_cast<float>(count_)) {
        return TableViewCell::kInvalidIndex;
    }
    // Rounding in the division could give count_ itself for a point just under the end, hence the
    // cap. count_ is not zero here, as the check above has then already returned.
    const auto slot = std::min(static_cast<unsigned>(along / step), count_ - 1);
    if (isVertical() && fillOrder_ == VerticalFillOrder::TopDown) {
        return count_ - 1 - slot;
    }
    return slot;
}

void TableView::onScroll() {
    if (!dataSource_) {
        return;
    }
    const float step = isVertical() ? cellSize_.height : cellSize_.width;
    if (count_ == 0 || step <= 0.0f) {
        while (!cellsUsed_.empty()) {
            recycle(cellsUsed_.size() - 1);
        }
        return;
    }
    // The window onto the container, along the rows.
    const Point offset = getContentOffset();
    const float scale = isVertical() ? getContainer()->getScaleY() : getContainer()->getScaleX();
    // Dividing by the scale gives container units: an offset of -120 at scale 2 starts the window
    // at 60.
    const float start = -(isVertical() ? offset.y : offset.x) / scale;
    const float end = start + (isVertical() ? getViewSize().height : getViewSize().width) / scale;
    const float total = step * static_cast<float>(count_);
    unsigned first = TableViewCell::kInvalidIndex;
    unsigned last = 0;
    if (end > 0.0f && start < total) {
        const auto low = static_cast<unsigned>(std::max(start, 0.0f) / step);
        // With 10 rows 50 high, a window from 120 to 320 gives low 2 and high 6, or rows 3 to 7
        // top-down. Rounding up and taking one off leaves out a row that merely touches the
        // window's end: an end of 300 gives 5.
        const auto high = static_cast<unsigned>(std::ceil(std::min(end, total) / step)) - 1;
        const bool topDown = isVertical() && fillOrder_ == VerticalFillOrder::TopDown;
        first = topDown ? count_ - 1 - high : low;
        last = topDown ? count_ - 1 - low : high;
    }
    const auto inView = [&](unsigned idx) {
        return first != TableViewCell::kInvalidIndex && idx >= first && idx <= last;
    };
    // Put aside what left the view first, so the data source can reuse it straight away.
    for (std::size_t i = cellsUsed_.size(); i-- > 0;) {
        // Going backwards keeps the indices still to be checked valid, since recycle erases from
        // cellsUsed_.
        if (!inView(cellsUsed_[i]->getIdx())) {
            recycle(i);
        }
    }
    if (first == TableViewCell::kInvalidIndex) {
        return;
    }
    for (unsigned idx = first; idx <= last; ++idx) {
        if (cellAtIndex(idx)) {
            continue;
        }
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
        if (!cell) {
            continue;
        }
        cell->setIdx(idx);
        cell->setAnchorPoint({0.0f, 0.0f});
        cell->setPosition(positionForIndex(idx));
        if (cell->getParent() != getContainer()) {
            cell->removeFromParentAndCleanup(true);
            getContainer()->addChild(cell);
        }
        cellsUsed_.emplace_back(cell);
    }
}

void TableView::onTouchEnded(Touch* touch) {
    // Read before the base class handles the end of the touch, which may clear this state.
    const bool tap = isTracking(touch) && !isTouchMoved();
    ScrollView::onTouchEnded(touch);
    if (!tap || !tableDelegate_ || !isInsideView(touch->getLocation())) {
        return;
    }
    const unsigned idx = indexForPoint(getContainer()->convertToNodeSpace(touch->getLocation()));
    if (TableViewCell* cell = cellAtIndex(idx)) {
        tableDelegate_->tableCellTouched(this, cell);
    }
}

}  // namespace engine
