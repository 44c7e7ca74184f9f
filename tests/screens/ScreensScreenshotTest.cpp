// Every screen of the shell drawn by the software renderer with the game's art and fonts, on a
// 16:9 and a 4:3 window, in English and Japanese. The pictures land in $GRAVELURK_SCREENSHOT_DIR
// when it is set (for a person to look at), else in the test's temporary folder; each one is
// checked to show its screen's panel where the screen puts it, and its buttons inside the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>

#include "Classes/UI/KZLoadingScene.h"
#include "Classes/UI/KZLobbyScene.h"
#include "Classes/UI/KZNoMoreLifeDlg.h"
#include "Classes/UI/KZSelectLevelLayer.h"
#include "Classes/UI/KZSettingDlg.h"
#include "Classes/UI/KZUpgradeWeapon.h"
#include "Classes/UI/KZWeaponUpgrade.h"
#include "bridge/DDBridge.h"
#include "bridge/desktop/DDDesktopBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TextRasterizer.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/dialog/KZDialog.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/BRUtility.h"

namespace screens {
namespace {

using Shape = std::tuple<int, int, const char*>;

class ScreensScreenshotTest : public ScreensTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        const auto [width, height, language] = GetParam();
        DDDesktopBackend::Settings platform;
        platform.languageOverride = language;
        DDBridge::setBackend(std::make_unique<DDDesktopBackend>(std::move(platform)));
        SHLanguages::curLanguages()->resetLanguage();
        fonts_ = engine::SdlFontRasterizer::create({GRAVELURK_RESOURCES_DIR});
        ASSERT_NE(fonts_, nullptr);
        engine::TextRasterizer::setCurrent(fonts_.get());
        target_ = engine::SdlOffscreenTarget::create(width, height);
        ASSERT_NE(target_, nullptr);
        window(static_cast<float>(width), static_cast<float>(height));
        engine::Director::getInstance().setRenderer(&target_->getRenderer());
        // Progress in the middle of the game: two chapters open, lives below the full mark.
        store(SHStoredKeys::kScene, 1);
        store(SHStoredKeys::kStage, 3);
        store(SHStoredKeys::kCoins, 12345);
        store(SHStoredKeys::kLives, 3);
    }
    void TearDown() override {
        engine::Director::getInstance().setRenderer(nullptr);
        engine::TextRasterizer::setCurrent(nullptr);
        DDBridge::setBackend(nullptr);
        SHLanguages::curLanguages()->resetLanguage();
    }
    // Lets the appear animations end, then keeps the frame.
    void shoot(const std::string& screen) {
        frames(40);
        const auto [width, height, language] = GetParam();
        const char* folder = std::getenv("GRAVELURK_SCREENSHOT_DIR");
        const std::string path = (folder ? std::string(folder) + "/" : ::testing::TempDir()) +
                                 screen + "-" + std::to_string(width) + "x" +
                                 std::to_string(height) + "-" + language + ".png";
        EXPECT_TRUE(target_->savePNG(path)) << path;
        std::cout << "screenshot: " << path << "\n";
    }
    // Not the backdrop's dimmed black nor empty: something of the screen is drawn there.
    void expectDrawnAt(const engine::Point& design, const std::string& what) {
        const engine::Point pixel = engine::Director::getInstance().convertToUI(design);
        const engine::Color4B colour =
            target_->readPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        EXPECT_GT(colour.r + colour.g + colour.b, 60)
            << what << " at " << design.x << ", " << design.y;
    }
    // Every button shown under the node lies wholly inside the window, so that none is cut off.
    void expectButtonsInside(const engine::Node* node, const std::string& what) {
        if (!node->isVisible()) {
            return;
        }
        if (dynamic_cast<const engine::MenuItem*>(node)) {
            const engine::Size size = node->getContentSize();
            const engine::Point low = node->convertToWorldSpace({0.0f, 0.0f});
            const engine::Point high = node->convertToWorldSpace({size.width, size.height});
            const engine::Size window = engine::Director::getInstance().getWinSize();
            constexpr float kLeeway = 0.5f;
            EXPECT_TRUE(low.x >= -kLeeway && low.y >= -kLeeway &&
                        high.x <= window.width + kLeeway && high.y <= window.height + kLeeway)
                << what << ": a button from " << low.x << ", " << low.y << " to " << high.x << ", "
                << high.y << " in a window of " << window.width << " x " << window.height;
        }
        for (const engine::Node* child : node->getChildren()) {
            expectButtonsInside(child, what);
        }
    }
    // Shows one dialog over the lobby, shoots it, and takes it away again.
    void overLobby(const std::string& name, const std::function<void()>& show) {
        show();
        frames(2);
        SHUI::SHDialogBase* dialog = topDialog();
        ASSERT_NE(dialog, nullptr) << name;
        shoot(name);
        expectButtonsInside(dialog, name);
        expectDrawnAt(
            centreOf(dialog->getPanel() ? dialog->getPanel() : dialog->getChildren().front()),
            name);
        while (SHUI::SHDialogBase* open = topDialog()) {
            open->close();
        }
        frames(1);
    }

    std::unique_ptr<engine::SdlFontRasterizer> fonts_;
    std::unique_ptr<engine::SdlOffscreenTarget> target_;
};

TEST_P(ScreensScreenshotTest, EveryScreen) {
    run(KZLoadingScene::scene());
    shoot("loading");
    run(KZLobbyScene::scene());
    shoot("lobby");
    overLobby("level-select", [this] {
        store(SHStoredKeys::kLastScene, 1);
        SHUI::SHDialogQueue::shareQueue()->insertDialog(KZSelectLevelLayer::create(1), 0);
    });
    overLobby("weapon-screen", [] { KZWeaponUpgrade::showInDialog(1, 3); });
    overLobby("upgrade-dialog", [this] {
        KZWeaponUpgrade::showInDialog(1, 3);
        frames(2);
        top<KZWeaponUpgrade>()->upgradeWeapon3(nullptr);
    });
    overLobby("shop", [] { BRUtility::popShop(); });
    overLobby("settings",
              [] { SHUI::SHDialogQueue::shareQueue()->insertDialog(KZSettingDlg::create(), 0); });
    overLobby("out-of-lives", [this] {
        store(SHStoredKeys::kLives, 0);
        SHUI::SHDialogQueue::shareQueue()->insertDialog(KZNoMoreLifeDlg::create(), 0);
    });
    overLobby("update-alert", [] {
        const SHLanguages* texts = SHLanguages::curLanguages();
        BRUtility::alert(texts->valueForString("Update").c_str(),
                         texts->valueForString("The new version is released, please update!"),
                         KZDialog::kButtonOK | KZDialog::kButtonCancel, nullptr);
    });
}

INSTANTIATE_TEST_SUITE_P(WindowsAndLanguages, ScreensScreenshotTest,
                         ::testing::Values(Shape{1280, 720, "en"}, Shape{1024, 768, "en"},
                                           Shape{1280, 720, "ja"}, Shape{1024, 768, "ja"}),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "x" +
                                    std::to_string(std::get<1>(info.param)) + "_" +
                                    std::get<2>(info.param);
                         });

}  // namespace
}  // namespace screens
