// The ask-and-send dialog and its list, against the loopback game server: which friends it
// lists and how, the ticks, what accepting or sending asks of the server and does to the lives,
// failures, and a dialog closed while its request is in flight.
#include "Classes/UI/KZASLivesDlg.h"
#include "server/BKDataShare.h"

#include <map>

#include "Classes/UI/KZAcceptLivesTableLayer.h"
#include "Classes/UI/KZLifeCell.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TableView.h"
#include "support/http/SHHttpRequest.h"
#include "tests/lives/LivesFixture.h"
#include "ui/widget/SHSpriteWeb.h"

namespace lives {
namespace {

// Opens the dialog over lists set by polled() and works it by taps. Two observers record what the
// dialog announces: how often each notification came, and how many friends both lists held when
// the end was announced.
class KZASLivesDlgTest : public LivesTest {
protected:
    KZASLivesDlgTest() {
        engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
        centre.addObserver(this, "NOTIFICATION_LIFESELECTED",
                           [this](engine::Ref*) { ++posted_["NOTIFICATION_LIFESELECTED"]; });
        // What the lobby finds when it hears of the end: both lists, before any poll answers.
        centre.addObserver(this, "NOTIFICATION_LIFEEND", [this](engine::Ref*) {
            // The lists are read inside the callback because the moment matters: a poll started
            // afterwards could fill them again before the test looks.
            ++posted_["NOTIFICATION_LIFEEND"];
            BKDataShare* share = BKDataShare::shareData();
            listedAtEnd_ =
                share->getLifeRequests().friends.size() + share->getLifeReceives().friends.size();
        });
    }
    ~KZASLivesDlgTest() override {
        // The callbacks capture this fixture, so leaving them registered would let a later
        // notification write into a destroyed object.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
    }

    KZASLivesDlg* open() { return show(KZASLivesDlg::create()); }
    // The cast gives null when there is no cell at the index or it is of another type, which is
    // why tapRow checks before tapping.
    KZLifeCell* row(KZASLivesDlg* dialog, unsigned index) {
        return dynamic_cast<KZLifeCell*>(dialog->getList()->getTableView()->cellAtIndex(index));
    }
    void tapRow(KZASLivesDlg* dialog, unsigned index) {
        KZLifeCell* cell = row(dialog, index);
        ASSERT_NE(cell, nullptr);
        tapNode(cell);
    }
    // Presses the action button and waits for the answer to reach the screen.
    void act(KZASLivesDlg* dialog, const std::string& path) {
        // Tests call this more than once for the same path, so it waits for one request more than
        // there were before the tap, not for a fixed total.
        const int before = requestsTo(path);
        tapNode(dialog->getActionButton());
        // The request count rises when the server is asked, and the activity display goes away
        // when the dialog is done waiting. Both are needed to know that the answer was handled.
        ASSERT_TRUE(frameUntil([&] { return requestsTo(path) == before + 1 && !activityShown(); }));
        frames(30);
    }

    // No poll the success restarted answers into the next case.
    void settle() {
        // The schedule stops before the wait. A poll started during the wait would bring up a new
        // worker and could later overwrite the lists of the next case.
        BKDataShare::shareData()->StopLifeSchedule();
        ASSERT_TRUE(
            frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; }));
        frames(2);
    }

    std::map<std::string, int> posted_;
    // A starting value that no test's lists add up to, so reading 0 later proves that the end was
    // announced and found both lists empty.
    std::size_t listedAtEnd_ = 99;
};

TEST_F(KZASLivesDlgTest, TheListShowsTheGiftsWhenThereAreAnyElseTheAsks) {
    struct Case {
        const char* name;
        std::vector<BKDataLifeMessage> askers, givers;
        bool accept;
        std::vector<std::uint32_t> uids;
        const char* firstRow;
    };
    // In the second case three friends ask and two give, and the list holds just the givers 7 and
    // 8. Without gifts the asks are shown, and with neither the list exists but has no rows.
    const std::vector<Case> cases = {
        {"nothing found", {}, {}, false, {}, ""},
        {"gifts hide the asks",
         {pal(1, "Ann", 11), pal(2, "Bob", 12), pal(3, "Cy", 13)},
         {pal(7, "Dee", 17), pal(8, "Eve", 18)},
         true,
         {7, 8},
         "Dee Give you an extra life"},
        {"asks alone", {pal(1, "Ann", 11)}, {}, false, {1}, "Send an extra life to Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        polled(c.askers, c.givers);
        KZAcceptLivesTableLayer* list = KZAcceptLivesTableLayer::create();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->isAcceptMode(), c.accept);
        EXPECT_EQ(list->getUids(), c.uids);
        // Rows start ticked, so the ticked count equals the row count before anyone taps.
        EXPECT_EQ(list->getTickedCount(), static_cast<int>(c.uids.size()));
        EXPECT_EQ(list->tickedUids(), c.uids);
        if (!c.uids.empty()) {
            auto* first = dynamic_cast<KZLifeCell*>(list->getTableView()->cellAtIndex(0));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->getNameLabel()->getString(), c.firstRow);
            EXPECT_TRUE(first->getTickMark()->isVisible());
        }
    }
}

TEST_F(KZASLivesDlgTest, RowsAskTheFriendsPicturesAndAFriendWithoutOneKeepsThePlaceholder) {
    // The third value ends up in the picture's path: 100002 gives /100002/picture, while 0 leaves
    // the request address empty.
    polled({}, {pal(7, "100% Dee", 100002), pal(8, "Eve", 0)});
    KZASLivesDlg* dialog = open();
    KZLifeCell* known = row(dialog, 0);
    KZLifeCell* unknown = row(dialog, 1);
    ASSERT_NE(known, nullptr);
    ASSERT_NE(unknown, nullptr);
    // A nickname is shown as it is, never read as a format.
    EXPECT_EQ(known->getNameLabel()->getString(), "100% Dee Give you an extra life");
    EXPECT_EQ(known->getPicture()->getRequestUrl(), pictureBase() + "/100002/picture");
    EXPECT_TRUE(unknown->getPicture()->getRequestUrl().empty());
    // Waiting for the known friend's picture also gives a mistaken request for the other row time
    // to reach the server, so the zero below means something.
    ASSERT_TRUE(frameUntil([&] {
        return known->getPicture()->getState() == SHUI::SHSpriteWeb::State::Done &&
               requestsTo("pictures/100002/picture") == 1;
    }));
    EXPECT_EQ(requestsTo("pictures/0/picture"), 0);
}

TEST_F(KZASLivesDlgTest, UntickingEveryRowDisablesTheButtonAndSelectAllEnablesItAgain) {
    polled({pal(1, "Ann", 11), pal(2, "Bob", 12)}, {});
    KZASLivesDlg* dialog = open();
    ASSERT_TRUE(dialog->getActionButton()->isEnabled());

    // The first tap on a row unticks it, since rows start ticked.
    tapRow(dialog, 0);
    EXPECT_FALSE(dialog->getList()->isTicked(0));
    EXPECT_FALSE(row(dialog, 0)->getTickMark()->isVisible());
    EXPECT_EQ(dialog->getList()->getTickedCount(), 1);
    // The count covers opening the dialog and one tap, so building the list must not announce a
    // selection.
    EXPECT_EQ(posted_["NOTIFICATION_LIFESELECTED"], 1);
    EXPECT_TRUE(dialog->getActionButton()->isEnabled());
    tapRow(dialog, 1);
    EXPECT_EQ(dialog->getList()->getTickedCount(), 0);
    // The button follows the tick count: still enabled at one, disabled at zero.
    EXPECT_FALSE(dialog->getActionButton()->isEnabled());
    // A disabled button sends nothing.
    tapNode(dialog->getActionButton());
    // A request sent by mistake needs some frames to get out before its absence can be checked.
    frames(10);
    EXPECT_EQ(requestsTo("friend/givelife/v1.0"), 0);

    // From no ticks at all, one tap has to tick both rows, update their marks and bring the action
    // button back.
    tapNode(dialog->getAllButton());
    EXPECT_TRUE(dialog->isAllSelected());
    EXPECT_EQ(dialog->getList()->getTickedCount(), 2);
    EXPECT_TRUE(dialog->getActionButton()->isEnabled());
    EXPECT_TRUE(row(dialog, 0)->getTickMark()->isVisible());
    EXPECT_TRUE(row(dialog, 1)->getTickMark()->isVisible());
}

TEST_F(KZASLivesDlgTest, AcceptingFillsTheStockUpToTheFullMarkAndNamesWhatTheServerGranted) {
    struct Case {
        int stock;
        unsigned granted;
        int after;
    };
    // The full mark is 5. A stock of 3 with 4 granted would make 7 and stops at 5, while a stock
    // of 6 is already above the mark and is left alone, not cut down to it.
    for (const Case& c : {Case{3, 4, 5}, Case{6, 2, 6}, Case{1, 2, 3}, Case{4, 0, 4}}) {
        SCOPED_TRACE("stock " + std::to_string(c.stock) + ", granted " + std::to_string(c.granted));
        storeLives(c.stock);
        answers_.granted = c.granted;
        polled({pal(1, "Ann", 11)}, {pal(7, "Dee", 17), pal(8, "Eve", 18)});
        KZASLivesDlg* dialog = open();
        act(dialog, "friend/givelife/accept/v1.0");

        // The line break is part of the value and travels in the form body as %0A, after the
        // brackets as %5B and %5D and the comma as %2C.
        EXPECT_EQ(dialog->getRequestIds(), "[7,8]\n");
        EXPECT_NE(lastBodyTo("friend/givelife/accept/v1.0").find("fuids=%5B7%2C8%5D%0A"),
                  std::string::npos);
        EXPECT_EQ(lives(), c.after);
        // The message names the server's grant, not the gain: with a stock of 3 it says 4 although
        // just 2 lives were added.
        EXPECT_EQ(topAlertText(), "You have got " + std::to_string(c.granted) + " lives");
        // Both lists are emptied, so the lobby's light stays off until a poll finds more.
        EXPECT_EQ(listedAtEnd_, 0u);
        // Put back so that a zero left by this case cannot pass for the next one's announcement.
        listedAtEnd_ = 99;

        answerTopAlert(true);
        EXPECT_EQ(topDialog(), nullptr) << "OK on the success closes the lives dialog too";
        // The polls started again.
        EXPECT_TRUE(frameUntil([&] { return requestsTo("friend/givelife/list/v1.0") >= 1; }));
        settle();
    }
}

TEST_F(KZASLivesDlgTest, SendingGoesToTheTickedFriendsOnlyAndChangesNoLives) {
    storeLives(2);
    polled({pal(1, "Ann", 11), pal(2, "Bob", 12), pal(3, "Cy", 13)}, {});
    KZASLivesDlg* dialog = open();
    // Unticks Bob, the second row, so uids 1 and 3 remain to be sent.
    tapRow(dialog, 1);
    act(dialog, "friend/givelife/v1.0");

    EXPECT_EQ(dialog->getRequestIds(), "[1,3]\n");
    EXPECT_EQ(lives(), 2);
    EXPECT_EQ(topAlertText(), "Lives have been sent");
    EXPECT_EQ(listedAtEnd_, 0u);
}

TEST_F(KZASLivesDlgTest, AFailedRequestKeepsListsLivesAndTicksAndMayBeTriedAgain) {
    struct Case {
        bool accept;
        const char* path;
        const char* message;
    };
    for (const Case& c : {Case{true, "friend/givelife/accept/v1.0", "Get life failed"},
                          Case{false, "friend/givelife/v1.0", "Send lives failed"}}) {
        SCOPED_TRACE(c.path);
        storeLives(3);
        // Both answers are set to fail, so the same setup serves the accepting and the sending
        // case.
        answers_.confirmStatus = 0;
        answers_.sendStatus = 0;
        answers_.granted = 2;
        if (c.accept) {
            polled({}, {pal(7, "Dee", 17), pal(8, "Eve", 18)});
        } else {
            polled({pal(7, "Dee", 17), pal(8, "Eve", 18)}, {});
        }
        KZASLivesDlg* dialog = open();
        // Unticks uid 7. The uneven ticks show whether the failure resets them, and the retry must
        // then send 8 alone.
        tapRow(dialog, 0);
        act(dialog, c.path);

        EXPECT_EQ(topAlertText(), c.message);
        EXPECT_EQ(lives(), 3);
        BKDataShare& polls = *BKDataShare::shareData();
        // Both friends stay listed, including the unticked one: a failure must not empty the list
        // as a success does.
        EXPECT_EQ((c.accept ? polls.getLifeReceives() : polls.getLifeRequests()).friends.size(),
                  2u);
        EXPECT_FALSE(dialog->getList()->isTicked(0));
        EXPECT_TRUE(dialog->getList()->isTicked(1));

        answerTopAlert(false);
        ASSERT_EQ(topDialog(), dialog) << "the failure leaves the lives dialog open";
        answers_.confirmStatus = 1;
        answers_.sendStatus = 1;
        act(dialog, c.path);
        EXPECT_EQ(dialog->getRequestIds(), "[8]\n");
        // Accepting adds the 2 granted lives to 3 and reaches 5. Sending leaves the stock at 3.
        EXPECT_EQ(lives(), c.accept ? 5 : 3);
        answerTopAlert(true);
        EXPECT_EQ(topDialog(), nullptr);
        settle();
    }
}

TEST_F(KZASLivesDlgTest, ADialogClosedWhileItsRequestIsInFlightHearsNothingOfIt) {
    storeLives(1);
    answers_.granted = 2;
    polled({}, {pal(7, "Dee", 17)});
    KZASLivesDlg* dialog = open();
    // Holding the answer keeps the request in flight, so the dialog is closed between asking and
    // hearing back.
    hold("friend/givelife/accept/v1.0");
    tapNode(dialog->getActionButton());
    ASSERT_TRUE(frameUntil([&] { return requestsTo("friend/givelife/accept/v1.0") == 1; }));
    EXPECT_TRUE(activityShown());

    dialog->close();
    frames(30);
    // The activity display has to go with the dialog, because the answer that would normally end
    // it is not heard any more.
    EXPECT_FALSE(activityShown());
    release();
    frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; });
    frames(30);
    EXPECT_EQ(topDialog(), nullptr);
    // An answer still handled would make this 1 + 2 = 3 and empty the received list. Both stay as
    // they were before the tap.
    EXPECT_EQ(lives(), 1);
    EXPECT_EQ(BKDataShare::shareData()->getLifeReceives().friends.size(), 1u);
}

}  // namespace
}  // namespace lives
