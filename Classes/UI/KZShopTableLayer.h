#pragma once

#include "engine/core/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class TableView;
}
class KZshopCellDelegate;

// The coin shop's list of two rows: free coins from the offer wall, then lives for coins. The
// list takes touches inside the modal shop, at the dialogs' priority.
class KZShopTableLayer : public engine::Layer,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate {
public:
    static constexpr unsigned kRows = 2;
    static constexpr unsigned kFreeCoinsRow = 0;
    static constexpr unsigned kLivesRow = 1;

    static KZShopTableLayer* create(KZshopCellDelegate* delegate);
    virtual bool init(KZshopCellDelegate* delegate);

    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    virtual KZshopCellDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(KZshopCellDelegate* delegate) { delegate_ = delegate; }
    engine::TableView* getTableView() const { return tableView_; }

private:
    using engine::Layer::init;

    engine::TableView* tableView_ = nullptr;
    KZshopCellDelegate* delegate_ = nullptr;
};
