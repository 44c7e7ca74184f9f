// The three lives dialogs drawn by the software renderer with the game's art and fonts, in
// English and Chinese, with friends' pictures downloaded from the tests' loopback server. The
// pictures land in $GRAVELURK_SCREENSHOT_DIR when it is set, else in the test's temporary
// folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "Classes/UI/KZASLivesDlg.h"
#include "Classes/UI/KZAcceptLivesTableLayer.h"
#include "Classes/UI/KZLifeCell.h"
#include "Classes/UI/KZNoMoreLifeDlg.h"
#include "bridge/DDBridge.h"
#include "bridge/desktop/DDDesktopBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TextRasterizer.h"
#include "server/BKDataShare.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/server/LoopbackHttpServer.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/SHSpriteWeb.h"

namespace screens {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string resource(const std::string& name) {
    std::ifstream in(std::string(GRAVELURK_RESOURCES_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a list with made-up ids. The uids start at 11, so the first friend gets 100000000000 + 11
// = 100000000011 as facebookUid, a number too large for 32 bits. Every list starts again at 11, so
// friends at the same place in two lists share their ids.
BKDataRcvLifeAsk friends(std::initializer_list<const char*> nicks) {
    BKDataRcvLifeAsk list;
    list.status = 1;
    std::uint32_t uid = 10;
    for (const char* nick : nicks) {
        BKDataLifeMessage message;
        message.uid = ++uid;
        message.nick = nick;
        message.facebookUid = 100000000000ull + uid;
        list.friends.push_back(message);
    }
    return list;
}

// Each language code runs SetUp, the test and TearDown on a new fixture. The engine is given plain
// pointers to the font rasterizer and the renderer, which the fixture owns.
class KZLivesDialogsScreenshotTest : public ScreensTest,
                                     public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        DDDesktopBackend::Settings platform;
        platform.languageOverride = GetParam();
        DDBridge::setBackend(std::make_unique<DDDesktopBackend>(std::move(platform)));
        // The language has to be read again after the new backend is in place, or the texts would
        // stay in the language chosen before.
        SHLanguages::curLanguages()->resetLanguage();
        // The picture server is a member and already runs when SetUp starts, so its address is
        // known here.
        KZAcceptLivesTableLayer::setPictureBaseURL(pictures_.baseURL() + "graph");
        fonts_ = engine::SdlFontRasterizer::create({GRAVELURK_RESOURCES_DIR});
        ASSERT_NE(fonts_, nullptr);
        engine::TextRasterizer::setCurrent(fonts_.get());
        target_ = engine::SdlOffscreenTarget::create(1280, 720);
        ASSERT_NE(target_, nullptr);
        window(1280.0f, 720.0f);
        engine::Director::getInstance().setRenderer(&target_->getRenderer());
        // The dialogs need a running scene to appear on, and an empty one keeps other art out of
        // the pictures.
        run(engine::Scene::create());
    }
    // Runs before the members are destroyed, so the engine lets go of the renderer and the fonts
    // while they still exist. It also runs when an assertion in SetUp has failed, so each step
    // must cope with something that was never installed.
    void TearDown() override {
        engine::Director::getInstance().setRenderer(nullptr);
        engine::TextRasterizer::setCurrent(nullptr);
        DDBridge::setBackend(nullptr);
        SHLanguages::curLanguages()->resetLanguage();
        KZAcceptLivesTableLayer::setPictureBaseURL("https://graph.facebook.com");
    }
    void shoot(const std::string& screen) {
        frames(40);
        const char* folder = std::getenv("GRAVELURK_SCREENSHOT_DIR");
        // The folder from the environment gets a slash, while the one from TempDir already ends in
        // one. A full name ends like send-lives-zh.png.
        const std::string path = (folder ? std::string(folder) + "/" : ::testing::TempDir()) +
                                 screen + "-" + GetParam() + ".png";
        EXPECT_TRUE(target_->savePNG(path)) << path;
        std::cout << "screenshot: " << path << "\n";
        // Closing must take the dialog off the top, or this loop would not end. The frames after
        // it let the closing finish before the next dialog is queued.
        while (SHUI::SHDialogBase* open = topDialog()) {
            open->close();
        }
        frames(2);
    }
    // Shows the list's dialog and waits until every friend's picture has arrived.
    void showList(const std::string& name) {
        SHUI::SHDialogQueue::shareQueue()->insertDialog(KZASLivesDlg::create(), 0);
        frames(2);
        auto* dialog = top<KZASLivesDlg>();
        ASSERT_NE(dialog, nullptr);
        KZAcceptLivesTableLayer* list = dialog->getList();
        // This is an EXPECT, so when the wait runs out the test fails but the screenshot is still
        // taken and shows which pictures are missing.
        EXPECT_TRUE(waitFor([list] {
            for (unsigned i = 0; i < list->getUids().size(); ++i) {
                auto* cell = dynamic_cast<KZLifeCell*>(list->getTableView()->cellAtIndex(i));
                // A row that has no cell at the moment is passed over, so the wait covers only
                // rows that the table has built.
                if (cell && cell->getPicture()->getState() != SHUI::SHSpriteWeb::State::Done) {
                    return false;
                }
            }
            return true;
        }));
        shoot(name);
    }

    // Every request gets the same image whatever its path, so the made-up ids need no pictures of
    // their own.
    LoopbackHttpServer pictures_{[](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{200, "image/png", resource("facebook.png")};
    }};
    std::unique_ptr<engine::SdlFontRasterizer> fonts_;
    std::unique_ptr<engine::SdlOffscreenTarget> target_;
};

TEST_P(KZLivesDialogsScreenshotTest, TheThreeDialogs) {
    // The count is stored before the dialog is created, so the dialog finds no lives from the
    // start.
    store(SHStoredKeys::kLives, 0);
    SHUI::SHDialogQueue::shareQueue()->insertDialog(KZNoMoreLifeDlg::create(), 0);
    shoot("out-of-lives");

    BKDataShare* shared = BKDataShare::shareData();
    shared->getLifeRequests() = friends({"Ada", "Bartholomew", "Chloé"});
    showList("send-lives");
    // The accented and Chinese names appear in both languages, so the fonts must supply these
    // glyphs in the English run too.
    shared->getLifeReceives() = friends({"Dmitri", "李雷"});
    showList("accept-lives");
}

INSTANTIATE_TEST_SUITE_P(Languages, KZLivesDialogsScreenshotTest, ::testing::Values("en", "zh"));

}  // namespace
}  // namespace screens
