/*
 * Copies one of the two friend lists in the shared data when the layer is constructed and shows it
 * as a table of KZLifeCell rows. Four parallel vectors hold the copy, so one row index finds a
 * friend's uid, nick, Facebook id and tick, and they must stay the same length. The table pulls
 * rows through the data source methods, which repaint new or reused cells from the vectors; a
 * touch changes the vectors first, then the visible row.
 */
#include "Classes/UI/KZAcceptLivesTableLayer.h"

#include <cstdio>

#include "Classes/UI/KZLifeCell.h"
#include "Classes/UI/KZScreenParts.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/TableView.h"
#include "server/BKDataShare.h"
#include "support/layout/SHPlatform.h"
#include "support/locale/SHLanguages.h"
#include "ui/dialog/SHModalTouch.h"
#include "ui/widget/SHSpriteWeb.h"

namespace {

float u(float value) {
    return SHPlatform::sharedPlatform()->getUIValue(value);
}

std::string& pictureBase() {
    static std::string base = "https://graph.facebook.com";
    return base;
}

// The localised sentence with the friend's name where its "%s" stands.
std::string sentence(const char* key, const std::string& nick) {
    const std::string format = SHLanguages::curLanguages()->valueForString(key);
    // The name is spliced in rather than passed to printf, so a percent sign in a nick stays plain
    // text. "Send an extra life to %s" with Ann becomes "Send an extra life to Ann".
    const std::size_t at = format.find("%s");
    return at == std::string::npos ? format : format.substr(0, at) + nick + format.substr(at + 2);
}

}  // namespace

KZAcceptLivesTableLayer::KZAcceptLivesTableLayer() {
    BKDataShare* shared = BKDataShare::shareData();
    // Received lives win: with 2 received and 3 asked for, the list has 2 rows in accept mode.
    // With neither, it is an empty list in send mode.
    acceptMode_ = !shared->getLifeReceives().friends.empty();
    const BKDataRcvLifeAsk& entries =
        acceptMode_ ? shared->getLifeReceives() : shared->getLifeRequests();
    for (const BKDataLifeMessage& message : entries.friends) {
        uids_.push_back(message.uid);
        nicks_.push_back(message.nick);
        facebookUids_.push_back(message.facebookUid);
        ticks_.push_back(true);
    }
    tickedCount_ = static_cast<int>(uids_.size());
}

KZAcceptLivesTableLayer* KZAcceptLivesTableLayer::create() {
    auto* layer = new KZAcceptLivesTableLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KZAcceptLivesTableLayer::init() {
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
            return engine::TableViewCell::create();
        }
        cell->setContentSize(cellSizeForTable(table));
    }
    if (idx >= uids_.size()) {
        return cell;
    }
    cell->getNameLabel()->setString(sentence(
        acceptMode_ ? "%s Give you an extra life" : "Send an extra life to %s", nicks_[idx]));
    if (facebookUids_[idx] != 0) {
        cell->getPicture()->setImage(pictureURL(facebookUids_[idx]).c_str(),
                                     KZLifeCell::kPlaceholder);
    } else {
        // A reused cell still carries an earlier friend's picture, so the image is set in this
        // case too.
        cell->getPicture()->setImage("", KZLifeCell::kPlaceholder);
    }
    cell->getTickMark()->setVisible(ticks_[idx]);
    return cell;
}

void KZAcceptLivesTableLayer::tableCellTouched(engine::TableView* /*table*/,
                                               engine::TableViewCell* cell) {
    const unsigned idx = cell->getIdx();
    auto* row = dynamic_cast<KZLifeCell*>(cell);
    if (!row || idx >= ticks_.size()) {
        return;
    }
    KZScreenParts::playClick();
    ticks_[idx] = !ticks_[idx];
    row->getTickMark()->setVisible(ticks_[idx]);
    // Moves with the flip, and before the notification goes out, so that observers read the new
    // count.
    tickedCount_ += ticks_[idx] ? 1 : -1;
    engine::NotificationCenter::getInstance().postNotification(kSelectedNotification);
}

const std::string& KZAcceptLivesTableLayer::getPictureBaseURL() {
    return pictureBase();
}

void KZAcceptLivesTableLayer::setPictureBaseURL(const std::string& url) {
    // pictureURL starts its path with a slash, so one left here would double it. The empty check
    // comes first because back() on an empty string is undefined.
    pictureBase() = !url.empty() && url.back() == '/' ? url.substr(0, url.size() - 1) : url;
}

std::string KZAcceptLivesTableLayer::pictureURL(std::uint64_t facebookUid) {
    // The longest path is 29 characters, 20 digits for the largest 64-bit id plus 9 around them,
    // so 48 bytes hold it with its terminator.
    char path[48];
    std::snprintf(path, sizeof path, "/%llu/picture", static_cast<unsigned long long>(facebookUid));
    return pictureBase() + path;
}
