/*
 * Gives each screen test a fresh engine state and the tools to drive it by hand. The constructor
 * resets the shared singletons, points files at a private folder and the network at a closed port,
 * and the destructor takes this down again. Time moves only when a test asks for frames, and
 * touches go through the real dispatcher as press, drag and lift. Dialogs are found by looking at
 * the running scene, not by asking the queue.
 */
#include "tests/screens/ScreensFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Classes/DataManage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MessageBox.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/UserDefault.h"
#include "server/BKDataShare.h"
#include "server/net/BKNetWrapper.h"
#include "ui/dialog/SHDialogBase.h"
#include "ui/dialog/SHDialogQueue.h"

namespace screens {

// Order matters: the writable path is set before the preferences object is dropped, so the next
// access reads from the test's own folder. The clock is set after the data share is destroyed,
// because it belongs to the new instance.
ScreensTest::ScreensTest() : clock_(std::make_shared<SetClock>()) {
    engine::Director::resetForTests();
    SHUI::SHDialogQueue::purgeSharedQueue();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({GRAVELURK_RESOURCES_DIR});
    files->setWritablePath(folder_.path());
    files->setPopupNotify(false);
    engine::UserDefault::destroyInstance();
    engine::MessageBox::clearJournal();
    engine::AudioEngine::getInstance().clearJournal();
    BKDataShare::destroyInstance();
    BKDataShare::shareData()->setClock(clock_);
    // The navigation object is not recreated, so each field a former test may have changed is
    // reset here.
    DataManage* navigation = DataManage::shareData();
    navigation->setIsGotoUpgrade(false);
    navigation->isPaused = false;
    navigation->chapterIndex = 0;
    navigation->levelIndex = 0;
    window(960.0f, 640.0f);
    // No test talks to a server it did not start itself.
    previousServer_ = BKNetWrapper::getBaseURL();
    BKNetWrapper::setBaseURL(unreachableServer());
}

// Scenes and dialogs go first, then the pool is drained to release what they left behind, and only
// then are the caches and the file utilities destroyed.
ScreensTest::~ScreensTest() {
    touch_ = nullptr;
    BKNetWrapper::setBaseURL(previousServer_);
    engine::Director::resetForTests();
    SHUI::SHDialogQueue::purgeSharedQueue();
    BKDataShare::destroyInstance();
    engine::AutoreleasePool::current().drain();
    DataManage::shareData()->setIsGotoUpgrade(false);
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
}

void ScreensTest::window(float width, float height) {
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize({width, height});
    // The design height is fixed at 320 and the width follows the window's shape: 960 by 640 gives
    // 320 * 960 / 640 = 480, so both axes scale by the same factor.
    director.setDesignResolutionSize(320.0f * width / height, 320.0f,
                                     engine::ResolutionPolicy::NoBorder);
}

void ScreensTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance().mainLoop(dt);
    }
}

// The limit is real time, since network answers do not follow the simulated frames. The condition
// is tested before the deadline, so it is checked at least once even with a limit of 0.
bool ScreensTest::waitFor(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000.0));
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Binding to port 0 lets the system choose a free port, getsockname reads which one, and closing
// the socket leaves it without a listener. Requests then fail quickly instead of leaving the
// machine.
std::string ScreensTest::unreachableServer() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

// The flush puts the value in the file, so it survives rereadPreferences().
void ScreensTest::store(const char* key, int value) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setIntegerForKey(key, value);
    preferences->flush();
}

int ScreensTest::stored(const char* key, int fallback) const {
    return engine::UserDefault::getInstance()->getIntegerForKey(key, fallback);
}

// The next access builds a new object from the file. Unflushed values are lost, and pointers to
// the old object must not be used afterwards.
void ScreensTest::rereadPreferences() {
    engine::UserDefault::destroyInstance();
}

// The first scene has to be started and later ones replace it. The two frames let the change take
// effect before the caller goes on.
engine::Scene* ScreensTest::run(engine::Scene* scene) {
    engine::Director& director = engine::Director::getInstance();
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    frames(2);
    return scene;
}

SHUI::SHDialogBase* ScreensTest::topDialog() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) {
        return nullptr;
    }
    // A dialog is the first child of a wrapper node at the queue's z-order. The search does not
    // stop at a match, so with several wrappers the last one in child order, the topmost, wins.
    SHUI::SHDialogBase* found = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (child->getZOrder() == SHUI::SHDialogQueue::kDialogZOrder &&
            !child->getChildren().empty()) {
            if (auto* dialog = dynamic_cast<SHUI::SHDialogBase*>(child->getChildren().front())) {
                found = dialog;
            }
        }
    }
    return found;
}

engine::Point ScreensTest::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

void ScreensTest::press(const engine::Point& point) {
    // Each press is a new touch with its own id, and the object is kept so that drag() and lift()
    // act on the same finger.
    touch_ = engine::Touch::create(++touchId_);
    place(point);
    engine::Director::getInstance().getTouchDispatcher().touchesBegan({touch_.get()});
}

void ScreensTest::drag(const engine::Point& point) {
    place(point);
    engine::Director::getInstance().getTouchDispatcher().touchesMoved({touch_.get()});
}

// The touch ends where it was last placed. Afterwards there is none, so another press() must come
// before any drag() or lift().
void ScreensTest::lift() {
    engine::Director::getInstance().getTouchDispatcher().touchesEnded({touch_.get()});
    touch_ = nullptr;
}

void ScreensTest::tap(const engine::Point& point) {
    press(point);
    lift();
    // One frame runs so that work put off by the touch handlers is done before the test looks at
    // the result.
    frames(1);
}

void ScreensTest::place(const engine::Point& point) {
    // Tests give points in world coordinates, while the touch also needs the UI form, so the
    // conversion is done here for press() and drag() alike.
    touch_->setTouchInfo(engine::Director::getInstance().convertToUI(point), point);
}

}  // namespace screens
