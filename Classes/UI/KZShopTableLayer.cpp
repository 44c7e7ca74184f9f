/*
 * Supplies the rows of the shop's list and keeps no row data of its own. init makes the table with
 * this layer as both data source and delegate, and the table then calls back for the row count,
 * the row size and the cells. Both rows share one cell class holding the parts of either trade,
 * and tableCellAtIndex shows the parts that suit the row. Purchases leave through the shop
 * delegate given to the cells, not through tableCellTouched.
 */
#include "Classes/UI/KZShopTableLayer.h"

#include "Classes/UI/KZScreenParts.h"
#include "Classes/UI/KZShopCell.h"
#include "engine/core/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TableView.h"
#include "ui/dialog/SHModalTouch.h"

namespace {

const engine::Size kListSize(420.0f, 220.0f);
const engine::Size kRowSize(420.0f, 35.0f);

}  // namespace

KZShopTableLayer* KZShopTableLayer::create(KZshopCellDelegate* delegate) {
    auto* layer = new KZShopTableLayer();
    if (!layer->init(delegate)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KZShopTableLayer::init(KZshopCellDelegate* delegate) {
    if (!engine::Layer::init()) {
        return false;
    }
    // Set before the table gets its data source, so a cell requested from then on already receives
    // it.
    delegate_ = delegate;
    tableView_ = engine::TableView::create(this, kListSize);
    if (!tableView_) {
        return false;
    }
    tableView_->setDelegate(this);
    tableView_->setDirection(engine::ScrollView::Direction::Vertical);
    tableView_->setTouchPriority(SHUI::kModalTouchPriority);
    tableView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    tableView_->setPosition(35.0f, 20.0f);
    addChild(tableView_);
    return true;
}

engine::Size KZShopTableLayer::cellSizeForTable(engine::TableView* /*table*/) {
    return kRowSize;
}

unsigned KZShopTableLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return kRows;
}

engine::TableViewCell* KZShopTableLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    auto* cell = dynamic_cast<KZShopCell*>(table->dequeueCell());
    if (!cell) {
        cell = KZShopCell::create();
        if (!cell) {
            // The table still gets a cell when ours cannot be made. Should this plain one come
            // back from dequeueCell, the cast above gives null and a KZShopCell is tried again.
            return engine::TableViewCell::create();
        }
        cell->setContentSize(kRowSize);
        // Given when the cell is made, so a later setDelegate on this layer does not reach
        // existing cells.
        cell->setDelegate(delegate_);
    }
    // A cell put aside by a reload may have shown the other row: every part is set again.
    const bool freeCoins = idx == kFreeCoinsRow;
    cell->getLifeGroup()->setVisible(!freeCoins);
    cell->getFreeCoinsCaption()->setVisible(freeCoins);
    cell->getCoinsIcon()->setVisible(freeCoins);
    KZScreenParts::setNormalPicture(cell->getBuyButton(),
                                    KZScreenParts::localised(freeCoins ? "get1.png" : "buy1.png"));
    KZScreenParts::setSelectedPicture(
        cell->getBuyButton(), KZScreenParts::localised(freeCoins ? "get2.png" : "buy2.png"));
    KZScreenParts::tagWithIndex(cell->getBuyButton(), static_cast<int>(idx));
    return cell;
}
