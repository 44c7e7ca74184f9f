/*
 * Sets up a fresh game around each test and tears it down again. The constructor resets the shared
 * singletons and points networking, pictures, caches and preferences at the loopback server and
 * temporary folders. Game code moves only when a test steps frames, while the server calls
 * answer() from outside the test's thread. The two sides therefore share answers_, heldPath_ and
 * released_ under answersMutex_. Tests fill in the answers, show a dialog, drive it by taps or
 * clicks, then look at the top dialog and the recorded requests.
 */
#include "tests/lives/LivesFixture.h"

#include <json/json.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "Classes/UI/KZFriendPicture.h"
#include "bridge/DDBridge.h"
#include "bridge/DDFacebook.h"
#include "bridge/DDWeixin.h"
#include "bridge/desktop/DDDesktopBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Image.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/UserDefault.h"
#include "server/BKDataShare.h"
#include "server/json/CJsonSerializer.h"
#include "server/net/BKNetWrapper.h"
#include "support/cache/SHCacheManager.h"
#include "support/http/SHHttpRequest.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"
#include "ui/dialog/KZDialog.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/BRUtility.h"

namespace lives {

// The remainder modulo 4 picks the colour: 100002 leaves 2 and gives {250, 220, 90}. Ids with
// equal remainders share a colour, so friends that must be told apart need different ones.
engine::Color4B pictureColour(std::uint64_t facebookUid) {
    static const engine::Color4B kColours[] = {
        {230, 180, 140, 255}, {120, 200, 240, 255}, {250, 220, 90, 255}, {170, 230, 150, 255}};
    return kColours[facebookUid % 4];
}

namespace {

// "//friend/asklife/v1.0" becomes "friend/asklife/v1.0"; an empty target or one of slashes alone
// becomes "".
std::string withoutLeadingSlashes(const std::string& target) {
    const std::size_t start = target.find_first_not_of('/');
    return start == std::string::npos ? std::string() : target.substr(start);
}

Json::Value friendsOf(const std::vector<BKDataLifeMessage>& pals) {
    // Typed as an array from the start, so that no friends is written as [] and not as null.
    Json::Value list(Json::arrayValue);
    for (const BKDataLifeMessage& message : pals) {
        Json::Value entry;
        entry["UID"] = message.uid;
        entry["NICKNAME"] = message.nick;
        // The cast names one of Json::Value's integer constructors; std::uint64_t can be a
        // different type of the same width, which would make the choice ambiguous.
        entry["FACEBOOK_UID"] = Json::UInt64(message.facebookUid);
        list.append(entry);
    }
    return list;
}

// A file that cannot be opened gives an empty string. Binary mode keeps the PNG bytes from newline
// translation.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A face of its own colour for each friend, so a screenshot shows whose picture is where.
std::string facePath(const std::string& folder, std::uint64_t facebookUid) {
    return folder + "face-" + std::to_string(facebookUid % 4) + ".png";
}

void drawFace(const std::string& folder, std::uint64_t facebookUid) {
    const std::string path = facePath(folder, facebookUid);
    const engine::Color4B skin = pictureColour(facebookUid);
    constexpr int kSide = 32;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The eyes cover rows 9 to 12 and the mouth rows 22 to 24, so the middle pixel (16,
            // 16) keeps the skin colour. A test that samples the centre of a picture relies on
            // that.
            const bool eye = y >= 9 && y < 13 && ((x >= 8 && x < 12) || (x >= 20 && x < 24));
            const bool mouth = y >= 22 && y < 25 && x >= 10 && x < 22;
            const engine::Color4B c = eye || mouth ? engine::Color4B{30, 20, 20, 255} : skin;
            // Four bytes a pixel, row by row: x = 8, y = 9 starts at byte (9 * 32 + 8) * 4 = 1184.
            std::uint8_t* pixel = &rgba[(y * kSide + x) * 4];
            pixel[0] = c.r;
            pixel[1] = c.g;
            pixel[2] = c.b;
            pixel[3] = c.a;
        }
    }
    engine::Image image;
    if (image.initWithRawData(std::move(rgba), kSide, kSide)) {
        image.saveToPNG(path);
    }
}

void resetPolls() {
    BKDataShare& polls = *BKDataShare::shareData();
    polls.StopLifeSchedule();
    // Default-constructed results replace both polls, so neither friends nor a status carry over
    // from one test to the next.
    polls.getLifeRequests() = BKDataRcvLifeAsk();
    polls.getLifeReceives() = BKDataRcvLifeAsk();
}

}  // namespace

LivesTest::LivesTest()
    : clock_(std::make_shared<SetClock>()),
      server_([this](const LoopbackHttpServer::Request& request) { return answer(request); }) {
    engine::Director::resetForTests();
    SHUI::SHDialogQueue::purgeSharedQueue();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({GRAVELURK_RESOURCES_DIR});
    files->setWritablePath(folder_.path());
    files->setPopupNotify(false);
    SHSupports::SHCacheManager::shareManager()->setCachePath(folder_.path());
    engine::UserDefault::destroyInstance();
    engine::MessageBox::clearJournal();
    engine::AudioEngine::getInstance().clearJournal();
    BKNetWrapper::setBaseURL(server_.baseURL());
    KZFriendPicture::setGraphBaseUrl(pictureBase());
    resetPolls();
    BKDataShare::destroyInstance();
    // Must follow destroyInstance(), or the clock would be set on the instance that is about to
    // go.
    BKDataShare::shareData()->setClock(clock_);
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize({960.0f, 640.0f});
    // 960 / 480 and 640 / 320 are both 2, so the design area fills the frame at twice its size
    // with nothing cropped.
    director.setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::NoBorder);
    director.runWithScene(engine::Scene::create());
    frames(2);
    // 0 to 3 are all the remainders modulo 4, so facePath() names an existing file for any
    // Facebook id.
    for (std::uint64_t colour = 0; colour < 4; ++colour) {
        drawFace(pictures_.path(), colour);
    }
}

LivesTest::~LivesTest() {
    // Comes first because a server thread may still be waiting in answer() on a held path; the
    // HTTP worker behind it could not finish, and the wait for workers below would run to its
    // deadline.
    release();
    touch_ = nullptr;
    resetPolls();
    SHUI::SHDialogQueue::purgeSharedQueue();
    engine::Director::resetForTests();
    // Workers are waited for while frames still run. Stepping those frames uses the director
    // again, hence the second reset after it.
    frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; });
    engine::Director::resetForTests();
    BKDataShare::destroyInstance();
    // The bridge, the delegates and the request type are static and outlive the fixture, so they
    // are put back by hand for the next test.
    DDBridge::setBackend(nullptr);
    DDFacebook::delegateFacebook = nullptr;
    DDWeixin::delegate = nullptr;
    DDWeixin::reqType = DDWeixin::kNoRequest;
    SHLanguages::curLanguages()->resetLanguage();
    KZFriendPicture::setGraphBaseUrl("");
    // Lets go of autoreleased objects while the sprite frame and texture caches still exist.
    engine::AutoreleasePool::current().drain();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
}

LoopbackHttpServer::Response LivesTest::answer(const LoopbackHttpServer::Request& request) {
    const std::string path = withoutLeadingSlashes(request.target);
    if (path.starts_with("pictures/")) {
        // "pictures/" is 9 characters, and strtoull stops at the next slash:
        // "pictures/100002/picture" gives 100002 and so face-2.png. Pictures are answered before
        // the lock is taken, so hold() does not delay them.
        const std::uint64_t uid = std::strtoull(path.c_str() + 9, nullptr, 10);
        return {200, "image/png", fileBytes(facePath(pictures_.path(), uid))};
    }
    std::unique_lock<std::mutex> lock(answersMutex_);
    if (!heldPath_.empty() && path == heldPath_) {
        // Waiting gives up the mutex, so the test can change answers_ and other requests are
        // answered meanwhile. The held answer is built after the release, from the answers as they
        // are then.
        releasedChanged_.wait(lock, [this] { return released_; });
    }
    Json::Value root;
    // Any path without a branch below gets this plain success with the player's data.
    root["RESULT"]["STATUS"] = 1;
    root["RESULT"]["MSG"] = "";
    root["USER_GAMEINFO"]["UID"] = 42;
    root["USER_GAMEINFO"]["NICKNAME"] = "Ada";
    if (path == "friend/asklife/received/v1.0") {
        root["FRIENDS"] = friendsOf(answers_.askers);
    } else if (path == "friend/givelife/list/v1.0") {
        root["FRIENDS"] = friendsOf(answers_.givers);
    } else if (path == "friend/givelife/accept/v1.0") {
        // As the server does: accepted gifts and answered asks are no longer listed.
        root["RESULT"]["STATUS"] = answers_.confirmStatus;
        root["SUCCESS"] = answers_.granted;
        // A refused accept leaves the givers listed, so a later poll still returns them. Sending
        // treats the askers the same way.
        if (answers_.confirmStatus == 1) {
            answers_.givers.clear();
        }
    } else if (path == "friend/givelife/v1.0") {
        root["RESULT"]["STATUS"] = answers_.sendStatus;
        if (answers_.sendStatus == 1) {
            answers_.askers.clear();
        }
    } else if (path == "friend/asklife/v1.0") {
        root["RESULT"]["STATUS"] = answers_.askStatus;
    } else if (path == "friend/bind/facebook/v1.0") {
        root["RESULT"]["STATUS"] = answers_.bindStatus;
    }
    return {200, "application/json", CJsonSerializer::compactText(root)};
}

// Each frame advances game time by a fixed 1/60 second whatever the real time, so 30 frames are
// half a second of animation.
void LivesTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance().mainLoop(1.0f / 60.0f);
    }
}

// done() is tested before the first frame and before the deadline, so a condition that already
// holds steps nothing. The deadline is real time, not game time.
bool LivesTest::frameUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void LivesTest::storeLives(int count) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setIntegerForKey(SHStoredKeys::kLives, count);
    preferences->flush();
}

int LivesTest::lives() const {
    return static_cast<int>(BKDataShare::shareData()->lives());
}

DDDesktopBackend& LivesTest::platform(const std::string& profile, const std::string& language) {
    DDDesktopBackend::Settings settings;
    if (!profile.empty()) {
        settings.profilePath = folder_.path() + "profile.json";
        // The temporary stream closes at the end of this statement, so the profile is complete on
        // disk before the backend is constructed.
        std::ofstream(settings.profilePath) << profile;
    }
    settings.languageOverride = language;
    settings.albumDir = folder_.path() + "album";
    auto backend = std::make_unique<DDDesktopBackend>(std::move(settings));
    // Taken before the pointer is moved away. The bridge then owns the backend, and the returned
    // reference holds only until another backend is set.
    DDDesktopBackend& installed = *backend;
    DDBridge::setBackend(std::move(backend));
    SHLanguages::curLanguages()->resetLanguage();
    return installed;
}

void LivesTest::polled(const std::vector<BKDataLifeMessage>& askers,
                       const std::vector<BKDataLifeMessage>& givers) {
    {
        // The lock covers only answers_, which the server's side reads; the poll results below are
        // set on the test's own thread.
        std::lock_guard<std::mutex> lock(answersMutex_);
        answers_.askers = askers;
        answers_.givers = givers;
    }
    BKDataShare& polls = *BKDataShare::shareData();
    polls.getLifeRequests().status = 1;
    polls.getLifeRequests().friends = askers;
    polls.getLifeReceives().status = 1;
    polls.getLifeReceives().friends = givers;
}

BKDataLifeMessage LivesTest::pal(std::uint32_t uid, const std::string& nick,
                                 std::uint64_t facebookUid) {
    BKDataLifeMessage message;
    message.uid = uid;
    message.nick = nick;
    message.facebookUid = facebookUid;
    return message;
}

void LivesTest::showDialog(SHUI::SHDialogBase* dialog) {
    // A failed assertion leaves only this method, so show() still returns the null pointer to its
    // caller.
    ASSERT_NE(dialog, nullptr);
    SHUI::SHDialogQueue::shareQueue()->addDialog(dialog);
    frames(30);
}

SHUI::SHDialogBase* LivesTest::topDialog() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) {
        return nullptr;
    }
    SHUI::SHDialogBase* found = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        // The queue's dialogs sit as first child of a node at this z order. The loop does not stop
        // at a match, so the last one found counts as the top.
        if (child->getZOrder() == SHUI::SHDialogQueue::kDialogZOrder &&
            !child->getChildren().empty()) {
            if (auto* dialog = dynamic_cast<SHUI::SHDialogBase*>(child->getChildren().front())) {
                found = dialog;
            }
        }
    }
    return found;
}

std::string LivesTest::topAlertText() const {
    auto* alert = dynamic_cast<KZDialog*>(topDialog());
    return alert ? alert->getMessageLabel()->getString() : std::string();
}

void LivesTest::answerTopAlert(bool ok) {
    auto* alert = dynamic_cast<KZDialog*>(topDialog());
    ASSERT_NE(alert, nullptr) << "no alert on top";
    if (ok) {
        // Calls the button's handler directly, without a touch, so it works wherever the button is
        // drawn.
        alert->clickOK(nullptr);
    } else {
        alert->clickCancel(nullptr);
    }
    frames(30);
}

bool LivesTest::activityShown() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene && scene->getChildByTag(BRUtility::kActivityTag) != nullptr;
}

engine::Point LivesTest::centreOf(const engine::Node* node) {
    // The node's own space starts at its lower left corner, so half the size is the centre
    // whatever the anchor: 40 by 20 gives (20, 10).
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

void LivesTest::tap(const engine::Point& point) {
    touch_ = engine::Touch::create(++touchId_);
    engine::TouchDispatcher& touches = engine::Director::getInstance().getTouchDispatcher();
    touch_->setTouchInfo(engine::Director::getInstance().convertToUI(point), point);
    // Began and ended follow each other with no frame between; the single frame afterwards lets
    // the game react.
    touches.touchesBegan({touch_.get()});
    touches.touchesEnded({touch_.get()});
    touch_ = nullptr;
    frames(1);
}

int LivesTest::requestsTo(const std::string& path) const {
    int count = 0;
    for (const LoopbackHttpServer::Request& request : server_.requests()) {
        count += withoutLeadingSlashes(request.target) == path ? 1 : 0;
    }
    return count;
}

std::string LivesTest::lastBodyTo(const std::string& path) const {
    std::string body;
    for (const LoopbackHttpServer::Request& request : server_.requests()) {
        if (withoutLeadingSlashes(request.target) == path) {
            // Later matches overwrite earlier ones. "" means no such request or one with an empty
            // body.
            body = request.body;
        }
    }
    return body;
}

void LivesTest::hold(const std::string& path) {
    std::lock_guard<std::mutex> lock(answersMutex_);
    // One path is held at a time, and it must be set before the request arrives. After release()
    // the path stays set, but released_ lets further requests straight through.
    heldPath_ = path;
    released_ = false;
}

void LivesTest::release() {
    {
        std::lock_guard<std::mutex> lock(answersMutex_);
        // Set under the lock, so a waiter cannot miss it between testing released_ and going to
        // sleep.
        released_ = true;
    }
    releasedChanged_.notify_all();
}

}  // namespace lives
