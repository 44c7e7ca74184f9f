// The three lives dialogs drawn by the software renderer with the game's art and fonts, friends'
// pictures fetched from the loopback server, in English and in Chinese. The pictures land in
// $GRAVELURK_SCREENSHOT_DIR when it is set, else in the test's temporary folder.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "Classes/UI/KZASLivesDlg.h"
#include "Classes/UI/KZAcceptLivesTableLayer.h"
#include "Classes/UI/KZLifeCell.h"
#include "Classes/UI/KZNoMoreLifeDlg.h"
#include "engine/core/Director.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/ui/TableView.h"
#include "server/BKDataShare.h"
#include "tests/lives/LivesFixture.h"
#include "ui/widget/SHSpriteWeb.h"

namespace lives {
namespace {

constexpr const char* kWeixinProfile = R"({"weixin": {"installed": true, "timeline": true}})";

// The parameter is the language code: it goes to the platform, ends the screenshot's file name and
// names the test. services_ is declared before target_, so it exists when the target is created
// and outlives it.
class LivesScreenshotTest : public LivesTest, public ::testing::WithParamInterface<const char*> {
protected:
    LivesScreenshotTest()
        : services_(engine::SdlServices::Options{{GRAVELURK_RESOURCES_DIR}, false, nullptr}),
          target_(engine::SdlOffscreenTarget::create(960, 640)) {}
    // The renderer belongs to target_, which is destroyed after this body, so the director must
    // let go of it first.
    ~LivesScreenshotTest() override { engine::Director::getInstance().setRenderer(nullptr); }

    // Draws one frame into the picture; every frame before it ran without a renderer.
    void shot(const std::string& name) {
        engine::Director& director = engine::Director::getInstance();
        director.setRenderer(&target_->getRenderer());
        frames(1);
        director.setRenderer(nullptr);
        const char* dir = std::getenv("GRAVELURK_SCREENSHOT_DIR");
        // The "accept" shot in Chinese ends in "/lives_accept_zh.png". The text is copied before
        // TempDir()'s temporary string ends.
        const std::string path = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/lives_" +
                                 name + "_" + GetParam() + ".png";
        EXPECT_TRUE(target_->savePNG(path));
        std::cout << "screenshot: " << path << "\n";
    }
    // The frame's pixel at a design point.
    engine::Color4B at(const engine::Point& point) {
        const engine::Point p = engine::Director::getInstance().convertToUI(point);
        return target_->readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void friendsPictured(KZASLivesDlg* dialog) {
        engine::TableView* table = dialog->getList()->getTableView();
        ASSERT_TRUE(frameUntil(
            [&] {
                // Cells are looked up anew each round, as frames run in between. Rows without a
                // cell or without a picture address are skipped, since no download would ever
                // finish for them.
                for (unsigned i = 0; i < dialog->getList()->size(); ++i) {
                    auto* row = dynamic_cast<KZLifeCell*>(table->cellAtIndex(i));
                    if (row && !row->getPicture()->getRequestUrl().empty() &&
                        row->getPicture()->getState() != SHUI::SHSpriteWeb::State::Done) {
                        return false;
                    }
                }
                return true;
            },
            20.0));
    }

    engine::SdlServices services_;
    std::unique_ptr<engine::SdlOffscreenTarget> target_;
};

TEST_P(LivesScreenshotTest, OutOfLives) {
    // The target can be null when it could not be created; this stops the test before shot() would
    // use it.
    ASSERT_NE(target_, nullptr);
    platform(std::string(GetParam()) == "zh" ? kWeixinProfile : "", GetParam());
    storeLives(0);
    // This update runs at the clock's starting time and the clock then moves on, so the dialog is
    // created 2 minutes 5 seconds after it.
    BKDataShare::shareData()->lifeUpdate(0.0f);
    clock().seconds += 125;
    KZNoMoreLifeDlg* dialog = show(KZNoMoreLifeDlg::create());
    // With the 30 frames of showDialog() this makes 100, about 1.7 seconds of game time.
    frames(70);
    EXPECT_EQ(dialog->isWeixinMode(), std::string(GetParam()) == "zh");
    shot("out_of_lives");
}

TEST_P(LivesScreenshotTest, AcceptAndSend) {
    ASSERT_NE(target_, nullptr);
    platform("", GetParam());
    // 100002, 100003 and 100005 leave 2, 3 and 1 modulo 4, so these three friends have faces of
    // different colours.
    const std::vector<BKDataLifeMessage> friends = {pal(7, "Dee", 100002), pal(8, "李雷", 100003),
                                                    pal(9, "Eve", 0), pal(10, "Fay", 100005)};
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept" : "send");
        // The same friends are givers in the first pass and askers in the second, with the other
        // list empty, which is what sets the two passes apart.
        polled(accept ? std::vector<BKDataLifeMessage>{} : friends,
               accept ? friends : std::vector<BKDataLifeMessage>{});
        KZASLivesDlg* dialog = show(KZASLivesDlg::create());
        friendsPictured(dialog);
        if (!accept) {
            // Taps the second row, so the first row, whose picture is checked below, is left
            // alone.
            tapNode(dialog->getList()->getTableView()->cellAtIndex(1));
        }
        frames(2);
        shot(accept ? "accept" : "send");
        // The first friend's picture is the one the server sent, not the placeholder.
        auto* first = dynamic_cast<KZLifeCell*>(dialog->getList()->getTableView()->cellAtIndex(0));
        ASSERT_NE(first, nullptr);
        // The centre of the face lies between eyes and mouth, so it shows plain skin: {250, 220,
        // 90} for 100002.
        const engine::Color4B face = at(centreOf(first->getPicture()));
        EXPECT_EQ(face, pictureColour(100002))
            << int(face.r) << "," << int(face.g) << "," << int(face.b);
        dialog->close();
        // Gives the closed dialog half a second of game time to go before the next pass shows its
        // own.
        frames(30);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LivesScreenshotTest, ::testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace lives
