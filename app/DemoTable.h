#pragma once

#include <functional>

#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace gravelurk {

// The demo's list: a row per wave, cells reused as they scroll, and a tap tells whoever asked
// which row it was.
class DemoTable : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr unsigned kRows = 12;
    static constexpr float kRowHeight = 24.0f;

    DemoTable(float width, std::function<void(unsigned row)> onTouched);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    float width_;
    std::function<void(unsigned)> onTouched_;
};

}  // namespace gravelurk
