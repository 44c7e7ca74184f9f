#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/base/Point.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Touch.h"
#include "server/BKClock.h"
#include "server/data/BKDataLifeMessage.h"
#include "tests/server/LoopbackHttpServer.h"
#include "tests/support/TempDirectory.h"
#include "ui/dialog/SHDialogBase.h"

class DDDesktopBackend;
namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace lives {

class SetClock : public BKClock {
public:
    std::int64_t now() const override { return seconds; }
    std::int64_t seconds = 1'700'000'000;
};

// The colour of the face the loopback server draws as a friend's picture.
engine::Color4B pictureColour(std::uint64_t facebookUid);

// What the loopback game server answers: everyone logs in as player 42; the two friends'
// lists, the status of each lives request and the lives an accept grants are the test's.
// A held path keeps its answer back until released, for requests still in flight.
struct StandInAnswers {
    std::vector<BKDataLifeMessage> askers;
    std::vector<BKDataLifeMessage> givers;
    int askStatus = 1;
    int sendStatus = 1;
    int confirmStatus = 1;
    int bindStatus = 1;
    unsigned granted = 0;
};

// The dialogs on a fresh director with the game's built resources, preferences and caches in a
// folder of the test's own, a clock the test sets, the desktop platform with a profile the
// test writes, and a loopback game server that also serves friends' pictures at
// "<server>/pictures/<uid>/picture".
class LivesTest : public ::testing::Test {
protected:
    LivesTest();
    ~LivesTest() override;

    void frames(int n);
    // Steps frames until done() holds, with short sleeps for the HTTP workers; false after a
    // generous deadline.
    bool frameUntil(const std::function<bool()>& done, double seconds = 60.0);
    void storeLives(int lives);
    int lives() const;

    // The desktop platform with this profile text ("" for none) and language ("" for the
    // locale's); the texts are loaded again for it.
    DDDesktopBackend& platform(const std::string& profile, const std::string& language = "en");
    // Puts lists in the friends' polls as an answer of the server would, and has the server
    // answer later polls with them until a request answers them.
    void polled(const std::vector<BKDataLifeMessage>& askers,
                const std::vector<BKDataLifeMessage>& givers);
    static BKDataLifeMessage pal(std::uint32_t uid, const std::string& nick,
                                 std::uint64_t facebookUid);

    // Shows the dialog through the queue on a plain running scene and lets it settle.
    template <typename T>
    T* show(T* dialog) {
        showDialog(dialog);
        return dialog;
    }
    void showDialog(SHUI::SHDialogBase* dialog);
    // The dialog shown on top, or null.
    SHUI::SHDialogBase* topDialog() const;
    // The message of the alert on top, "" when the top is not an alert.
    std::string topAlertText() const;
    // Taps the OK (or the only) button of the alert on top.
    void answerTopAlert(bool ok);
    bool activityShown() const;

    static engine::Point centreOf(const engine::Node* node);
    void tap(const engine::Point& point);
    void tapNode(const engine::Node* node) { tap(centreOf(node)); }

    // Requests the server saw to a path ("friend/givelife/v1.0"), however many "/" lead it.
    int requestsTo(const std::string& path) const;
    std::string lastBodyTo(const std::string& path) const;
    void hold(const std::string& path);
    void release();

    SetClock& clock() { return *clock_; }
    const std::string& folder() const { return folder_.path(); }
    std::string pictureBase() const { return server_.baseURL() + "pictures"; }

    StandInAnswers answers_;
    std::mutex answersMutex_;

private:
    LoopbackHttpServer::Response answer(const LoopbackHttpServer::Request& request);

    TempDirectory folder_;
    TempDirectory pictures_;
    std::shared_ptr<SetClock> clock_;
    engine::RefPtr<engine::Touch> touch_;
    int touchId_ = 0;
    engine::LogCapture quiet_;
    std::string heldPath_;
    bool released_ = false;
    std::condition_variable releasedChanged_;
    LoopbackHttpServer server_;
};

}  // namespace lives
