#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class TableView;
}

// The friends in the lives dialog, copied once from the last answers of the friends' polls: the
// friends who sent lives when there are any (accept mode), else those who asked for lives (send
// mode). Every entry starts ticked; tapping a row flips its tick and posts
// kSelectedNotification.
class KZAcceptLivesTableLayer : public engine::Layer,
                                public engine::TableViewDataSource,
                                public engine::TableViewDelegate {
public:
    static constexpr const char* kSelectedNotification = "NOTIFICATION_LIFESELECTED";

    static KZAcceptLivesTableLayer* create();
    bool init() override;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // true: accepting friends' gifts; false: sending lives to friends who asked.
    bool isAcceptMode() const { return acceptMode_; }
    std::size_t size() const { return uids_.size(); }
    const std::vector<std::uint32_t>& getUids() const { return uids_; }
    const std::vector<std::string>& getNicks() const { return nicks_; }
    bool isTicked(std::size_t index) const { return ticks_.at(index); }
    int getTickedCount() const { return tickedCount_; }
    // Ticks every entry; the rows show it at the next reload.
    void tickAll();
    // The game user ids of the ticked entries, in list order.
    std::vector<std::uint32_t> tickedUids() const;
    void reload();
    engine::TableView* getTableView() const { return tableView_; }

private:
    void load();

    std::vector<std::uint32_t> uids_;
    std::vector<std::string> nicks_;
    std::vector<std::uint64_t> facebookUids_;
    std::vector<bool> ticks_;
    bool acceptMode_ = false;
    int tickedCount_ = 0;
    engine::TableView* tableView_ = nullptr;
};
