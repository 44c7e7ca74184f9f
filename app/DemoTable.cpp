/*
 * Feeds the wave list to the table view and passes taps on. The table asks for the row count, the
 * cell size and then cells by index; a cell is built once with its stripe and label, and later
 * only its text changes.
 */
#include "app/DemoTable.h"

#include <string>

#include "engine/core/LayerColor.h"
#include "engine/ui/LabelTTF.h"

namespace gravelurk {
namespace {

constexpr int kLabelTag = 1;

}  // namespace

DemoTable::DemoTable(float width, std::function<void(unsigned row)> onTouched)
    : width_(width), onTouched_(std::move(onTouched)) {}

engine::Size DemoTable::cellSizeForTable(engine::TableView*) {
    return {width_, kRowHeight};
}

engine::TableViewCell* DemoTable::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A recycled cell still shows its former row, so the text is set below for new and reused
    // cells alike.
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        cell->setContentSize({width_, kRowHeight});
        auto* stripe = engine::LayerColor::create({255, 255, 255, 24}, width_, kRowHeight - 2.0f);
        cell->addChild(stripe);
        auto* label =
            engine::LabelTTF::create("", "Helvetica", 13.0f, {width_ - 12.0f, 18.0f},
                                     engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        label->setAnchorPoint({0.0f, 0.5f});
        label->setPosition(6.0f, kRowHeight / 2.0f);
        cell->addChild(label, 1, kLabelTag);
    }
    // The cast is unchecked: kLabelTag must stay on the label alone.
    auto* label = static_cast<engine::LabelTTF*>(cell->getChildByTag(kLabelTag));
    // Rows count from 0, waves from 1: idx 0 reads "Wave 1".
    label->setString("Wave " + std::to_string(idx + 1));
    return cell;
}

unsigned DemoTable::numberOfCellsInTableView(engine::TableView*) {
    return kRows;
}

void DemoTable::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (onTouched_) {
        onTouched_(cell->getIdx());
    }
}

}  // namespace gravelurk
