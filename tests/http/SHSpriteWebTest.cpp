/*
 * Drives web-loaded sprites through a real loopback HTTP server and checks the state, texture,
 * cache file and request count each situation leaves behind. The fixture serves one JPEG under two
 * avatar paths and puts sprites on a running scene, because entering and leaving the stage starts
 * and stops downloads. Tests hold the server's answers to freeze a download midway, step frames
 * until a condition is met, then release them. Checks made with no frame in between prove that a
 * change happens within the call itself.
 */
#include "ui/widget/SHSpriteWeb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/TextureCache.h"
#include "support/http/SHDownloadManager.h"
#include "tests/http/HttpFixture.h"
#include "tests/http/LoopbackServer.h"

namespace SHUI {
namespace {

using engine::RefPtr;
using State = SHSpriteWeb::State;

constexpr const char* kPlaceholder = "images/rgba-3x2.png";
constexpr const char* kFailImage = "images/palette-2x2.png";

class SHSpriteWebTest : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        frames(1);
        picture_ = readFile(fixtures() + "images/red-blue-16x8.jpg");
        server_ = std::make_unique<LoopbackServer>();
        server_->putFile("/avatar/1", picture_);
        server_->putFile("/avatar/2", picture_);
    }
    void TearDown() override {
        server_.reset();
        scene_ = nullptr;
        HttpFixture::TearDown();
    }

    // A sprite on stage, as a row or the lobby holds it.
    SHSpriteWeb* sprite(const std::string& url, bool autoResize = true) {
        SHSpriteWeb* made =
            SHSpriteWeb::create(url.c_str(), kPlaceholder, kFailImage, nullptr, autoResize);
        // The scene keeps the sprite alive from here on, so a test that takes it off the stage and
        // still uses it must hold a RefPtr of its own.
        scene_->addChild(made);
        return made;
    }
    // Comparing its result with a sprite's texture by pointer works because the cache hands out
    // one texture for each file.
    static engine::Texture2D* textureOf(const std::string& file) {
        return engine::TextureCache::getInstance()->addImage(file);
    }
    // The width tells the picture (16) from the placeholder (3). It holds only with autoResize,
    // since otherwise the sprite keeps the placeholder's size.
    static bool shown(const SHSpriteWeb* web) {
        return web->getState() == State::Done && web->getContentSize().width == 16.0f;
    }

    RefPtr<engine::Scene> scene_;
    std::string picture_;
    std::unique_ptr<LoopbackServer> server_;
};

TEST_F(SHSpriteWebTest, TwoSpritesWaitingForOnePictureCauseOneDownloadAndBothShowIt) {
    // Held answers keep the first download open while the second sprite asks; otherwise it could
    // finish early and sharing would go untested.
    server_->holdFiles(true);
    const std::string url = server_->url("/avatar/1");
    SHSpriteWeb* first = sprite(url);
    SHSpriteWeb* second = sprite(url);
    // Repeats the address this sprite already waits for, which must not add a request either.
    second->setImage(url.c_str(), nullptr);
    EXPECT_EQ(first->getState(), State::Downloading);
    EXPECT_EQ(first->getTexture(), textureOf(kPlaceholder));
    ASSERT_TRUE(frameUntil([&] { return server_->requestCount() == 1; }));
    server_->holdFiles(false);
    ASSERT_TRUE(frameUntil([&] { return shown(first) && shown(second); }));
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 16);
    EXPECT_EQ(server_->requestsFor("/avatar/1"), 1);
    // Asking again for a picture shown starts nothing.
    first->setImage(url.c_str(), nullptr);
    EXPECT_FALSE(SHSupports::SHDownloadManager::shareManager()->isDownloading(url));
}

TEST_F(SHSpriteWebTest, ACellReusedForAnotherFriendCancelsTheOldDownload) {
    server_->holdFiles(true);
    const std::string old = server_->url("/avatar/1");
    const std::string next = server_->url("/avatar/2");
    SHSpriteWeb* row = sprite(old);
    // Waits until the request has reached the server, so that the cancel below hits a download in
    // flight and not one still to start.
    ASSERT_TRUE(frameUntil([&] { return server_->requestsFor("/avatar/1") == 1; }));
    row->setImage(next.c_str(), kPlaceholder);
    EXPECT_FALSE(SHSupports::SHDownloadManager::shareManager()->isDownloading(old));
    ASSERT_TRUE(frameUntil([&] { return server_->requestsFor("/avatar/2") == 1; }));
    // Only the new picture's worker is left while the server still holds both answers.
    ASSERT_TRUE(frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 1; }));
    server_->holdFiles(false);
    ASSERT_TRUE(frameUntil([&] { return shown(row); }));
    // Both paths serve the same bytes, so the pixels cannot tell which answer won; the address and
    // the cache files can.
    EXPECT_EQ(row->getRequestUrl(), next);
    const auto* cache = SHSupports::SHCacheManager::shareManager();
    EXPECT_FALSE(std::filesystem::exists(cache->fullFilePathForURL(old)));
    EXPECT_TRUE(std::filesystem::exists(cache->fullFilePathForURL(next)));
}

TEST_F(SHSpriteWebTest, APictureIsShownFromTheCacheAfterARestartWithTheServerGone) {
    const std::string url = server_->url("/avatar/1");
    SHSpriteWeb* first = sprite(url);
    ASSERT_TRUE(frameUntil([&] { return shown(first); }));
    // The next run: no textures in memory, and nobody answers at that address any more.
    first->removeFromParent();
    // Without this the texture in memory could satisfy the new sprite and the file on disk would
    // never be read.
    engine::TextureCache::destroyInstance();
    server_.reset();
    SHSpriteWeb* later = sprite(url);
    // No frame has run since the sprite was made, so a cached file is shown at once.
    EXPECT_TRUE(shown(later));
    EXPECT_EQ(later->getTexture()->getPixelsWide(), 16);
    EXPECT_FALSE(SHSupports::SHDownloadManager::shareManager()->isDownloading(url));
}

TEST_F(SHSpriteWebTest, APictureThatCannotBeHadShowsTheFailImageAndIsTriedAgainOnTheNextEntry) {
    // An error page is saved like a picture, fails to decode and is fetched afresh each time.
    const std::string url = server_->url("/error");
    SHSpriteWeb* web = sprite(url);
    ASSERT_TRUE(frameUntil([&] { return web->getState() == State::Failed; }));
    EXPECT_EQ(web->getTexture(), textureOf(kFailImage));
    // Keeps the sprite alive between leaving the scene and being added again.
    RefPtr<SHSpriteWeb> held(web);
    web->removeFromParent();
    scene_->addChild(web);
    EXPECT_EQ(web->getState(), State::Downloading);
    ASSERT_TRUE(frameUntil([&] { return web->getState() == State::Failed; }));
    EXPECT_EQ(server_->requestsFor("/error"), 2);

    // Without a fail image a row given no address shows the placeholder again, not the
    // picture of the friend it showed before.
    SHSpriteWeb* row = SHSpriteWeb::create(server_->url("/avatar/1").c_str(), kPlaceholder, nullptr,
                                           nullptr, true);
    scene_->addChild(row);
    ASSERT_TRUE(frameUntil([&] { return shown(row); }));
    row->setImage("", kPlaceholder);
    EXPECT_EQ(row->getState(), State::Failed);
    EXPECT_EQ(row->getTexture(), textureOf(kPlaceholder));
}

TEST_F(SHSpriteWebTest, LeavingTheStageStopsTheDownloadAndComingBackResumesIt) {
    server_->holdFiles(true);
    const std::string url = server_->url("/avatar/1");
    RefPtr<SHSpriteWeb> web(sprite(url));
    ASSERT_TRUE(frameUntil([&] { return server_->requestCount() == 1; }));
    web->removeFromParent();
    EXPECT_EQ(web->getState(), State::Cancelled);
    EXPECT_FALSE(SHSupports::SHDownloadManager::shareManager()->isDownloading(url));
    // Released only after the cancel, so the picture can come only from the request that re-entry
    // starts.
    server_->holdFiles(false);
    scene_->addChild(web.get());
    ASSERT_TRUE(frameUntil([&] { return shown(web.get()); }));
    // One request was cancelled and one made on return.
    EXPECT_EQ(server_->requestsFor("/avatar/1"), 2);
}

TEST_F(SHSpriteWebTest, ResourceAddressesShowAtOnceAndOnlyFromInsideTheResources) {
    SHSpriteWeb* web = sprite("bundle://images/red-blue-16x8.jpg");
    EXPECT_TRUE(shown(web));
    EXPECT_EQ(web->getTexture(), textureOf("images/red-blue-16x8.jpg"));
    // Two ways out of the resources: climbing with "..", and a full folder path straight after the
    // scheme.
    for (const std::string& outside : {std::string("bundle://../engine/images/red-blue-16x8.jpg"),
                                       "bundle://" + fixtures() + "images/red-blue-16x8.jpg"}) {
        SHSpriteWeb* refused = sprite(outside);
        EXPECT_EQ(refused->getState(), State::Failed) << outside;
        EXPECT_EQ(refused->getTexture(), textureOf(kFailImage)) << outside;
    }
    EXPECT_EQ(server_->requestCount(), 0);
}

// The 16 x 8 picture, red on its left half and blue on its right, in the 3 x 2 placeholder's
// place: whole, not its red top-left corner.
TEST_F(SHSpriteWebTest, WithoutAutoResizeThePictureIsShownWholeInThePlaceholdersPlace) {
    // The wait below tests only the state, because the width stays 3 here and shown() would never
    // hold.
    SHSpriteWeb* web = sprite(server_->url("/avatar/1"), false);
    ASSERT_TRUE(frameUntil([&] { return web->getState() == State::Done; }));
    EXPECT_EQ(web->getContentSize().width, 3.0f);
    EXPECT_EQ(web->getContentSize().height, 2.0f);
    const engine::Texture2D* shown = web->getTexture();
    ASSERT_EQ(shown->getPixelsWide(), 3);
    ASSERT_EQ(shown->getPixelsHigh(), 2);
    const std::uint8_t* left = &shown->getPixels()[0];
    // Third pixel of the top row at four bytes a pixel, so byte 8. Each target pixel covers 16 /
    // 3, about 5.3, source columns: the first lies wholly in the red half (columns 0 to 7), the
    // third wholly in the blue. A crop of the corner would make both red.
    const std::uint8_t* right = &shown->getPixels()[2 * 4];
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[2], 16);
    EXPECT_LT(right[0], 16);
    EXPECT_GT(right[2], 240);
    EXPECT_EQ(web->getTextureRect().size, engine::Size(3.0f, 2.0f));
}

}  // namespace
}  // namespace SHUI
