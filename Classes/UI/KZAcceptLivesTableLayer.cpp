#include "Classes/UI/KZAcceptLivesTableLayer.h"
#include "server/BKDataShare.h"

#include "Classes/UI/KZFriendPicture.h"
#include "Classes/UI/KZLifeCell.h"
#include "Classes/UI/KZScreenParts.h"
#include "Classes/UI/KZTextFill.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/TableView.h"
#include "support/layout/SHPlatform.h"
#include "support/locale/SHLanguages.h"
#include "ui/dialog/SHModalTouch.h"
#include "ui/widget/SHSpriteWeb.h"

namespace {

float u(float value) {
    return SHPlatform::sharedPlatform()->getUIValue(value);
}

}  // namespace

KZAcceptLivesTableLayer* KZAcceptLivesTableLayer::create() {
    return engine::createAutoreleased<KZAcceptLivesTableLayer>();
}

bool KZAcceptLivesTableLayer::init() {
    load();
    if (!engine::Layer::init()) {
        return false;
    }
    tableView_ = engine::TableView::create(this, {u(280.0f), u(152.0f)});
    if (!tableView_) {
        return false;
    }
    tableView_->setDelegate(this);
    tableView_->setDirection(engine::ScrollView::Direction::Vertical);
    tableView_->setTouchPriority(SHUI::kModalTouchPriority);
    tableView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    tableView_->setPosition(u(8.0f), u(48.0f));
    addChild(tableView_);
    tableView_->reloadData();
    return true;
}

void KZAcceptLivesTableLayer::load() {
    BKDataShare& polls = *BKDataShare::shareData();
    acceptMode_ = !polls.getLifeReceives().friends.empty();
    const BKDataRcvLifeAsk& source =
        acceptMode_ ? polls.getLifeReceives() : polls.getLifeRequests();
    for (const BKDataLifeMessage& message : source.friends) {
        uids_.push_back(message.uid);
        nicks_.push_back(message.nick);
        facebookUids_.push_back(message.facebookUid);
        ticks_.push_back(true);
    }
    tickedCount_ = static_cast<int>(uids_.size());
}

engine::Size KZAcceptLivesTableLayer::cellSizeForTable(engine::TableView* /*table*/) {
    return {u(280.0f), u(38.0f)};
}

unsigned KZAcceptLivesTableLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(uids_.size());
}

engine::TableViewCell* KZAcceptLivesTableLayer::tableCellAtIndex(engine::TableView* table,
                                                                 unsigned idx) {
    auto* cell = dynamic_cast<KZLifeCell*>(table->dequeueCell());
    if (!cell) {
        cell = KZLifeCell::create();
        if (!cell) {
            return nullptr;
        }
        cell->setContentSize(cellSizeForTable(table));
    }
    const std::string sentence = SHLanguages::curLanguages()->valueForString(
        acceptMode_ ? "%s Give you an extra life" : "Send an extra life to %s");
    cell->getNameLabel()->setString(KZTextFill::fillIn(sentence, nicks_[idx]));
    const std::uint64_t facebookUid = facebookUids_[idx];
    const std::string picture = facebookUid != 0 ? KZFriendPicture::pictureUrl(facebookUid) : "";
    cell->getPicture()->setImage(picture.c_str(), KZLifeCell::kPlaceholder);
    cell->getTickMark()->setVisible(ticks_[idx]);
    return cell;
}

void KZAcceptLivesTableLayer::tableCellTouched(engine::TableView* /*table*/,
                                               engine::TableViewCell* cell) {
    const unsigned idx = cell->getIdx();
    if (idx >= ticks_.size()) {
        return;
    }
    KZScreenParts::playClick();
    ticks_[idx] = !ticks_[idx];
    if (auto* row = dynamic_cast<KZLifeCell*>(cell)) {
        row->getTickMark()->setVisible(ticks_[idx]);
    }
    tickedCount_ += ticks_[idx] ? 1 : -1;
    engine::NotificationCenter::getInstance().postNotification(kSelectedNotification);
}

void KZAcceptLivesTableLayer::tickAll() {
    ticks_.assign(ticks_.size(), true);
    tickedCount_ = static_cast<int>(ticks_.size());
}

std::vector<std::uint32_t> KZAcceptLivesTableLayer::tickedUids() const {
    std::vector<std::uint32_t> ticked;
    for (std::size_t i = 0; i < uids_.size(); ++i) {
        if (ticks_[i]) {
            ticked.push_back(uids_[i]);
        }
    }
    return ticked;
}

void KZAcceptLivesTableLayer::reload() {
    tableView_->reloadData();
}
