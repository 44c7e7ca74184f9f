#pragma once

#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

// Told when a row is tapped (a touch that began and ended on it without dragging), besides
// what a scroll view's delegate hears.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

}  // namespace engine
