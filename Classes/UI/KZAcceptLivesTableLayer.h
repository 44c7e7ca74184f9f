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

// The list inside the friends' lives dialog: the friends who sent lives (accept mode) or, when
// none did, the friends who asked for them (send mode), copied once from the polls' last
// answers with every entry ticked. Tapping a row flips its tick and posts
// "NOTIFICATION_LIFESELECTED".
class KZAcceptLivesTableLayer : public engine::Layer,
                                public engine::TableViewDataSource,
                                public engine::TableViewDelegate {
public:
    static constexpr const char* kSelectedNotification = "NOTIFICATION_LIFESELECTED";

    static KZAcceptLivesTableLayer* create();
    bool init() override;

    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    // true: lives were received and are accepted; false: lives were asked for and are sent.
    bool isAcceptMode() const { return acceptMode_; }
    const std::vector<std::uint32_t>& getUids() const { return uids_; }
    const std::vector<std::string>& getNicks() const { return nicks_; }
    const std::vector<std::uint64_t>& getFacebookUids() const { return facebookUids_; }
    std::vector<bool>& getTicks() { return ticks_; }
    int getTickedCount() const { return tickedCount_; }
    void setTickedCount(int count) { tickedCount_ = count; }
    engine::TableView* getTableView() const { return tableView_; }

    // Where friends' pictures come from: the Graph service's base address, without a trailing
    // "/"; "/<facebook id>/picture" follows it.
    static const std::string& getPictureBaseURL();
    static void setPictureBaseURL(const std::string& url);
    static std::string pictureURL(std::uint64_t facebookUid);

private:
    KZAcceptLivesTableLayer();

    bool acceptMode_ = false;
    std::vector<std::uint32_t> uids_;
    std::vector<std::string> nicks_;
    std::vector<std::uint64_t> facebookUids_;
    std::vector<bool> ticks_;
    int tickedCount_ = 0;
    engine::TableView* tableView_ = nullptr;
};
