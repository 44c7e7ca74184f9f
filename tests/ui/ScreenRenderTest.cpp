// The toolkit's screens drawn with the game's own art and fonts into an off-screen frame, saved
// as PNG files for a person to look at, and checked where their parts must be.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Image.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/ui/TextRasterizer.h"
#include "tests/engine/PlatformScreenshotFixture.h"
#include "tests/ui/PlatformFontBridge.h"
#include "tests/ui/UiFixture.h"
#include "ui/dialog/KZDialog.h"
#include "ui/scroll/SHIndicator.h"
#include "ui/scroll/SHScrollPage.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHActivityView.h"

namespace SHUI {
namespace {

using engine::testing::colorNear;

// The font labels' rasterizer, drawing through the platform's fonts.
class BridgedTextRasterizer : public engine::TextRasterizer {
public:
    explicit BridgedTextRasterizer(PlatformFontBridge& fonts) : fonts_(fonts) {}
    bool rasterize(const std::string& text, const engine::TextStyle& style,
                   engine::RasterizedText& out) override {
        return fonts_.draw(text, style.fontName, style.fontSize, style.dimensions.width,
                           style.dimensions.height, static_cast<int>(style.horizontalAlignment),
                           static_cast<int>(style.verticalAlignment), out.rgba, out.width,
                           out.height);
    }

private:
    PlatformFontBridge& fonts_;
};

// A 960 × 640 frame showing the 480 × 320 design area at two pixels a point.
class ScreenRenderTest : public UiTest {
protected:
    void SetUp() override {
        const std::string resources = engine::FileUtils::getDefaultResourceRoot();
        if (!std::filesystem::exists(resources + "mesbar.png")) {
            GTEST_SKIP() << "the game's content is not built in " << resources;
        }
        engine::FileUtils::getInstance()->setSearchPaths({resources});
        fonts_ = PlatformFontBridge::create(resources);
        ASSERT_NE(fonts_, nullptr);
        text_ = std::make_unique<BridgedTextRasterizer>(*fonts_);
        engine::TextRasterizer::setCurrent(text_.get());
        target_ = engine::SdlOffscreenTarget::create(960, 640);
        ASSERT_NE(target_, nullptr);
        director().setRenderer(&target_->getRenderer());
        director().setFrameSize({960.0f, 640.0f});
        director().setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::NoBorder);
        scene_ = runScene();
    }
    void TearDown() override {
        director().setRenderer(nullptr);
        engine::TextRasterizer::setCurrent(nullptr);
    }
    // Lets the appear animations finish, then keeps the last frame as a PNG.
    void shoot(const std::string& name) {
        frames(30);
        const std::string path = ::testing::TempDir() + "gravelurk-" + name + ".png";
        EXPECT_TRUE(target_->savePNG(path));
        std::cout << "screenshot: " << path << "\n";
    }
    // The frame's pixel at a design point.
    engine::Color4B at(float x, float y) {
        const engine::Point p = director().convertToUI({x, y});
        return target_->readPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The image file's own pixel at a fraction of its size, from the top left.
    static engine::Color4B imagePixel(const std::string& name, float fx, float fy) {
        engine::Image image;
        EXPECT_TRUE(image.initWithImageFile(name));
        const int x = static_cast<int>(fx * static_cast<float>(image.getWidth()));
        const int y = static_cast<int>(fy * static_cast<float>(image.getHeight()));
        const std::uint8_t* p =
            &image.getData()[(static_cast<std::size_t>(y) * image.getWidth() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Where a dialog's panel point lands on the design screen: the panel is centred.
    static engine::Point onPanel(const KZDialog* dialog, float x, float y) {
        const engine::Size panel = dialog->getPanel()->getContentSize();
        return {240.0f - panel.width / 2.0f + x, 160.0f - panel.height / 2.0f + y};
    }

    std::unique_ptr<PlatformFontBridge> fonts_;
    std::unique_ptr<BridgedTextRasterizer> text_;
    std::unique_ptr<engine::SdlOffscreenTarget> target_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(ScreenRenderTest, AnAlertWithOK) {
    BRUtility::alert("Update", "A new version of the game is ready.", KZDialog::kButtonOK, nullptr);
    shoot("alert-ok");
    const auto* dialog =
        static_cast<KZDialog*>(SHDialogQueue::shareQueue()->getShownCount() == 1
                                   ? scene_->getChildren().back()->getChildren().front()
                                   : nullptr);
    ASSERT_NE(dialog, nullptr);
    const float width = dialog->getPanel()->getContentSize().width;
    const engine::Size ok =
        engine::TextureCache::getInstance()->addImage("ok1.png")->getContentSize();
    // The OK button's centre, where its picture and nothing else is drawn.
    const engine::Point button = onPanel(dialog, width / 2.0f, 14.0f + ok.height / 2.0f);
    EXPECT_TRUE(colorNear(at(button.x, button.y), imagePixel("ok1.png", 0.5f, 0.5f), 8));
    EXPECT_NE(dialog->getMessageLabel()->getTexture(), nullptr) << "the message was drawn";
}

TEST_F(ScreenRenderTest, AnAlertWithOKAndCancel) {
    BRUtility::alert("Quit", "Do you want to leave the game?",
                     KZDialog::kButtonOK | KZDialog::kButtonCancel, nullptr);
    shoot("alert-ok-cancel");
    const auto* dialog =
        static_cast<KZDialog*>(scene_->getChildren().back()->getChildren().front());
    const float width = dialog->getPanel()->getContentSize().width;
    const engine::Size cancel =
        engine::TextureCache::getInstance()->addImage("cancel1.png")->getContentSize();
    const engine::Point left = onPanel(dialog, 10.0f + 0.25f * width, 14.0f + cancel.height / 2);
    EXPECT_TRUE(colorNear(at(left.x, left.y), imagePixel("cancel1.png", 0.5f, 0.5f), 8));
    const engine::Point close = onPanel(dialog, 230.0f, 183.0f);
    EXPECT_TRUE(colorNear(at(close.x, close.y), imagePixel("x1.png", 0.5f, 0.5f), 8));
}

TEST_F(ScreenRenderTest, AnActivityView) {
    scene_->addChild(engine::LayerColor::create({40, 90, 160, 255}));
    BRUtility::showActivity(true, "Loading", true);
    shoot("activity");
    // The dimmed backdrop: black at 102 over the blue.
    EXPECT_TRUE(colorNear(at(20.0f, 300.0f), {24, 54, 96, 255}, 3));
}

TEST_F(ScreenRenderTest, APagerWithItsIndicator) {
    SHScrollPage* pager = SHScrollPage::create({300.0f, 200.0f}, nullptr);
    pager->setPosition(90.0f, 70.0f);
    const engine::Color4B colours[] = {{200, 60, 60, 255}, {60, 200, 60, 255}, {60, 60, 200, 255}};
    for (const engine::Color4B& colour : colours) {
        pager->addPage(engine::LayerColor::create(colour, 300.0f, 200.0f));
    }
    scene_->addChild(pager);
    SHIndicator* dots = SHIndicator::create("dian2.png", "dian1.png", 3, 0, 6.0f);
    ASSERT_NE(dots, nullptr);
    dots->setPosition(240.0f, 40.0f);
    scene_->addChild(dots);
    pager->setIndicatorDelegate(dots);
    // Half way from the first page to the second: both show, clipped to the view.
    press({300.0f, 170.0f});
    drag({150.0f, 170.0f});
    frames(1);
    shoot("pager");
    EXPECT_TRUE(colorNear(at(100.0f, 170.0f), colours[0]));
    EXPECT_TRUE(colorNear(at(380.0f, 170.0f), colours[1]));
    EXPECT_TRUE(colorNear(at(395.0f, 170.0f), {0, 0, 0, 255})) << "clipped at the view's edge";
    lift();
    frames(20);
    EXPECT_EQ(dots->getCurrentPage(), 1);
}

}  // namespace
}  // namespace SHUI
