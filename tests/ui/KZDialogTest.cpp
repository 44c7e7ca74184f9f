/*
 * Drives alert dialogs by simulated taps and checks their layout, what they report and when they
 * go away. An alert opens through BRUtility, is found again in the scene by its backdrop's
 * z-order, and tells its delegate which button was pressed before it closes. A probe placed below
 * it counts the touches that get through. Positions follow from the picture sizes set in the
 * fixture, so changing a size there changes the expected numbers and tap points.
 */
#include "ui/dialog/KZDialog.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "tests/ui/UiFixture.h"
#include "ui/widget/BRUtility.h"

namespace SHUI {
namespace {

using engine::Point;

// Notes each dialog and button it hears of. The recorded pointers may outlive their dialogs, so
// they serve for comparison and must not be followed later.
class RecordingDelegate : public KZDialogDelegate {
public:
    void dialogWillCloseWithButton(KZDialog* dialog, int button) override {
        heard.emplace_back(dialog, button);
        if (chain) {
            // Cleared before the alert is opened, so that a later notice does not open yet another
            // dialog.
            chain = false;
            BRUtility::alert("Next", "Opened while closing", KZDialog::kButtonOK, nullptr);
        }
    }
    std::vector<std::pair<KZDialog*, int>> heard;
    bool chain = false;
};

// The panel is 260 × 200 and sits centred on a 480 × 320 window: its lower-left corner is at
// (110, 60). OK is 60 × 30, the text Cancel 50 × 24 (so that which of them sizes the message
// shows), the X 20 × 20.
class KZDialogTest : public UiTest {
protected:
    KZDialogTest() {
        scene_ = runScene();
        addImage("mesbar.png", 260, 200, 60);
        for (const char* name : {"ok1.png", "ok2.png"}) {
            addImage(name, 60, 30, 180);
        }
        for (const char* name : {"cancel1.png", "cancel2.png"}) {
            addImage(name, 50, 24, 150);
        }
        addImage("x1.png", 20, 20, 240);
        addImage("x2.png", 20, 20, 240);
        below_ = TouchProbe::create();
        scene_->addChild(below_);
    }
    // The dialog is the first child of the backdrop, and the backdrop is known by its z-order. If
    // several match, the last one in the scene's list counts; with none the result is null.
    KZDialog* shown() const {
        engine::Node* backdrop = nullptr;
        for (engine::Node* child : scene_->getChildren()) {
            if (child->getZOrder() == SHDialogQueue::kDialogZOrder) {
                backdrop = child;
            }
        }
        return backdrop && !backdrop->getChildren().empty()
                   ? dynamic_cast<KZDialog*>(backdrop->getChildren().front())
                   : nullptr;
    }

    // Where the buttons stand on the panel, in the order the menu holds them.
    static std::vector<Point> buttonPositions(const KZDialog* dialog) {
        std::vector<Point> positions;
        for (engine::Node* child : dialog->getPanel()->getChildren()) {
            if (dynamic_cast<engine::Menu*>(child)) {
                for (engine::Node* item : child->getChildren()) {
                    positions.push_back(item->getPosition());
                }
            }
        }
        return positions;
    }

    engine::Scene* scene_ = nullptr;
    TouchProbe* below_ = nullptr;
    RecordingDelegate delegate_;
};

TEST_F(KZDialogTest, OneButtonAlertsShowOnlyOKCentred) {
    BRUtility::alert("Update", "A new version is ready.", KZDialog::kButtonOK, &delegate_);
    KZDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "Update");
    EXPECT_EQ(dialog->getTitleLabel()->getColor(), (engine::Color3B{160, 189, 127}));
    EXPECT_EQ(dialog->getTitleLabel()->getPosition(), Point(130.0f, 170.0f));
    EXPECT_EQ(dialog->getMessageLabel()->getDimensions(), engine::Size(206.0f, 112.0f));
    // The message is placed by its centre: 14 of margin, half its height of 112, and the 30 of the
    // button under it give 100.
    EXPECT_EQ(dialog->getMessageLabel()->getPosition(), Point(130.0f, 14.0f + 56.0f + 30.0f));

    // One tap outside the panel, one right of OK, which spans x from 210 to 270, and one where the
    // X would be.
    tap({30.0f, 30.0f});
    tap({300.0f, 89.0f});
    tap({340.0f, 243.0f});
    EXPECT_EQ(below_->began, 0) << "touches beside the buttons reach nothing below";
    EXPECT_TRUE(delegate_.heard.empty()) << "no Cancel, no X";

    // Emptied so that the first entry afterwards is the sound of this tap.
    engine::AudioEngine::getInstance().clearJournal();
    tap({240.0f, 89.0f});
    ASSERT_EQ(delegate_.heard.size(), 1u);
    EXPECT_EQ(delegate_.heard[0], std::make_pair(dialog, KZDialog::kClickedOK));
    EXPECT_EQ(engine::AudioEngine::getInstance().journal().front().file, "ALL_Btn.wav");
    EXPECT_EQ(shown(), nullptr);
    // After one frame the same spot reaches the probe, so the dialog no longer holds back touches.
    frames(1);
    tap({240.0f, 89.0f});
    EXPECT_EQ(below_->began, 1);
}

TEST_F(KZDialogTest, TwoButtonAlertsPutOKRightCancelLeftAndTheX) {
    struct Case {
        Point tap;
        int button;
    };
    // Tap points are the panel's corner plus the button's position: 110 + 185 = 295 for OK, 110 +
    // 75 = 185 for Cancel, and (110 + 230, 60 + 183) = (340, 243) for the X, which reports the
    // same as Cancel.
    for (const Case& c : {Case{{295.0f, 89.0f}, KZDialog::kClickedOK},
                          Case{{185.0f, 89.0f}, KZDialog::kClickedCancel},
                          Case{{340.0f, 243.0f}, KZDialog::kClickedCancel}}) {
        delegate_.heard.clear();
        // A null title is allowed and shows as empty text.
        BRUtility::alert(nullptr, "Quit the game?", KZDialog::kButtonOK | KZDialog::kButtonCancel,
                         &delegate_);
        KZDialog* dialog = shown();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getTitleLabel()->getString(), "");
        // OK a white space left of the three-quarter mark, Cancel one right of the quarter.
        EXPECT_EQ(buttonPositions(dialog),
                  (std::vector<Point>{{185.0f, 14.0f}, {230.0f, 183.0f}, {75.0f, 14.0f}}));
        // The text Cancel was made last: its height, not OK's, is taken from the message.
        EXPECT_EQ(dialog->getMessageLabel()->getDimensions(), engine::Size(206.0f, 118.0f));
        // With Cancel's 24 in place of OK's 30 the message grows from 112 to 118, and its centre
        // moves to 14 + 59 + 24 = 97.
        EXPECT_EQ(dialog->getMessageLabel()->getPosition(), Point(130.0f, 14.0f + 59.0f + 24.0f));
        tap(c.tap);
        ASSERT_EQ(delegate_.heard.size(), 1u) << c.tap.x;
        EXPECT_EQ(delegate_.heard[0].second, c.button) << c.tap.x;
        EXPECT_EQ(shown(), nullptr);
        frames(1);
    }
    // Counted over all three rounds: the taps that closed the dialogs did not also reach what was
    // below.
    EXPECT_EQ(below_->began, 0);
}

TEST_F(KZDialogTest, TheDelegateMayOpenTheNextDialogBeforeTheAlertCloses) {
    delegate_.chain = true;
    BRUtility::alert("First", "", KZDialog::kButtonOK, &delegate_);
    KZDialog* first = shown();
    tap({240.0f, 89.0f});
    // The second alert was opened from inside the first one's closing notice, so the close that
    // follows must remove the first and leave the new one standing.
    KZDialog* next = shown();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_EQ(next->getTitleLabel()->getString(), "Next");
    EXPECT_EQ(SHDialogQueue::shareQueue()->getShownCount(), 1);
}

TEST_F(KZDialogTest, AlertsWithoutTheirPicturesAreNotShown) {
    BRUtility::alert("Gone", "", KZDialog::kButtonCancel, nullptr);
    EXPECT_NE(shown(), nullptr) << "the X alone is a valid set";
    // Closed from code, without a button and with no delegate to tell.
    shown()->close();
    engine::FileUtils::getInstance()->setSearchPaths({});
    // Emptying the search path is not enough, because pictures loaded earlier would still be found
    // in the cache.
    engine::TextureCache::destroyInstance();
    EXPECT_EQ(KZDialog::create("Gone", "", KZDialog::kButtonOK, nullptr), nullptr);
    // create gives null without its pictures, and alert has to cope with that and show nothing.
    BRUtility::alert("Gone", "", KZDialog::kButtonOK, nullptr);
    EXPECT_EQ(shown(), nullptr);
}

}  // namespace
}  // namespace SHUI
