/*
 * Checks which rows a table view keeps alive, where it puts them and which touches count as taps
 * on a row. One object serves as both data source and delegate: the table asks it for cells and
 * reports scrolls and touches back to it, and its counters show whether cells were reused. The
 * view sits at (50, 40) with rows 30 high, so the expected world positions follow from its height;
 * a view 100 high has its top edge at y = 140.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/TableView.h"
#include "tests/ui_nodes/UiFixture.h"

namespace engine {
namespace {

// Rows of 100 × 30; counts the cells it had to make and the rows it was asked for.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Rows(unsigned count) : count(count) {}

    Size cellSizeForTable(TableView*) override { return {100, 30}; }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override {
        asked.push_back(idx);
        // A cell that scrolled out of view comes back here for reuse; null means none is spare,
        // and only then is a new one made and counted.
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->setContentSize({100, 30});
            ++made;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

    // Tests change this directly; the table is told of it by reloadData.
    unsigned count;
    int made = 0;
    int scrolls = 0;
    std::vector<unsigned> asked;
    std::vector<unsigned> touched;
};

class TableViewTest : public UiFixture {
protected:
    TableView* table(Rows& rows, float viewHeight) {
        TableView* view = TableView::create(&rows, {100, viewHeight});
        view->setDelegate(&rows);
        view->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        view->setPosition(50, 40);
        scene->addChild(view);
        return view;
    }
    std::vector<unsigned> rowsInView(const TableView* view) {
        std::vector<unsigned> ids;
        for (const auto& cell : view->getCellsInUse()) {
            ids.push_back(cell->getIdx());
        }
        // Sorted so that the checks don't depend on the order in which the view keeps its cells.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(TableViewTest, TopDownFillShowsRowZeroAtTheTopAndReusesCellsWhileScrolling) {
    Rows rows(20);
    TableView* view = table(rows, 100);
    // Rows 0 to 2 fill 90 of the 100 points and row 3 shows in the last 10.
    EXPECT_EQ(rowsInView(view), (std::vector<unsigned>{0, 1, 2, 3}));
    // Row 0's top edge is the view's top edge.
    TableViewCell* top = view->cellAtIndex(0);
    EXPECT_EQ(top->convertToWorldSpace({0, 30}), Point(50, 140));
    EXPECT_EQ(view->cellAtIndex(1)->convertToWorldSpace({0, 30}), Point(50, 110));

    // Scrolling through all the rows makes no more cells than one view's worth.
    const Point start = view->getContentOffset();
    // Twenty rows are 600 high, so the offset runs from -500 towards 0. Steps of 7 make 72 calls,
    // the last at y = 497, which leaves rows 16 to 19 in view.
    for (float y = 0; y <= 500; y += 7) {
        view->setContentOffset({0, start.y + y});
    }
    EXPECT_EQ(rowsInView(view), (std::vector<unsigned>{16, 17, 18, 19}));
    // A view of 100 can cut across five rows of 30 at once, for instance 5 + 30 + 30 + 30 + 5, so
    // a fifth cell is allowed.
    EXPECT_LE(rows.made, 5);
    // Cells that left the view are also taken out of the container, not just hidden in it.
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 4u);
    EXPECT_GT(rows.scrolls, 70);

    rows.count = 3;
    view->reloadData();
    EXPECT_EQ(rowsInView(view), (std::vector<unsigned>{0, 1, 2}));
    rows.count = 0;
    view->reloadData();
    EXPECT_TRUE(view->getCellsInUse().empty());
}

TEST_F(TableViewTest, ShortTablesHugTheTopOfTheView) {
    Rows rows(2);
    TableView* view = table(rows, 220);
    EXPECT_EQ(rowsInView(view), (std::vector<unsigned>{0, 1}));
    // The view's top edge is 40 + 220 = 260; two rows take 60, so row 1 ends at 200 and the space
    // below stays empty.
    EXPECT_EQ(view->cellAtIndex(0)->convertToWorldSpace({0, 30}), Point(50, 260));
    EXPECT_EQ(view->cellAtIndex(1)->convertToWorldSpace({0, 0}), Point(50, 200));
    EXPECT_EQ(rows.made, 2);

    // Filled from the bottom up, row 0 is the lower one of the two at the top.
    view->setVerticalFillOrder(TableView::VerticalFillOrder::BottomUp);
    EXPECT_EQ(view->cellAtIndex(0)->convertToWorldSpace({0, 0}), Point(50, 200));
    EXPECT_EQ(view->cellAtIndex(1)->convertToWorldSpace({0, 30}), Point(50, 260));
    // Changing the fill order lays the rows out again with the two cells already made.
    EXPECT_EQ(rows.made, 2);
}

TEST_F(TableViewTest, ATapTouchesItsRowButADragDoesNot) {
    Rows rows(20);
    table(rows, 100);
    // From the top edge at 140, row 0 covers 110 to 140, row 1 covers 80 to 110 and row 2 covers
    // 50 to 80.
    tap({60, 135});  // row 0
    tap({60, 75});   // row 2
    EXPECT_EQ(rows.touched, (std::vector<unsigned>{0, 2}));

    touchDown({60, 75});
    touchMove({60, 77});  // a jitter under the threshold is still a tap
    touchUp({60, 77});
    EXPECT_EQ(rows.touched.size(), 3u);

    touchDown({60, 75});
    // 15 points up is past the threshold, so the touch becomes a scroll and its release reports no
    // row.
    touchMove({60, 90});
    touchMove({60, 100});
    touchUp({60, 100});
    EXPECT_EQ(rows.touched.size(), 3u);

    tap({60, 30});  // below the view
    EXPECT_EQ(rows.touched.size(), 3u);
}

}  // namespace
}  // namespace engine
