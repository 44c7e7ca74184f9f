#pragma once

#include "engine/base/Size.h"

namespace engine {

class TableView;
class TableViewCell;

// Gives a table view its rows. All rows have one size.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) = 0;
    // The cell for row idx: one from table->dequeueCell() or a new one. Null leaves the row
    // empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
