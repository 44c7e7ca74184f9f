#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Point.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Touch.h"
#include "server/BKClock.h"
#include "tests/support/TempDirectory.h"
#include "ui/dialog/SHDialogBase.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace screens {

// The wall clock of the lives, moved by the test.
class SetClock : public BKClock {
public:
    std::int64_t now() const override { return seconds; }
    std::int64_t seconds = 1'700'000'000;
};

// The shell's screens on a fresh director with the game's built resources, the preferences in
// a folder of the test's own, a clock the test sets and an empty dialog queue; a finger driven
// through the director's touch dispatcher as the platform would, between exact frames.
class ScreensTest : public ::testing::Test {
protected:
    ScreensTest();
    ~ScreensTest() override;

    // The window in pixels, the design area fitted to it as the game fits it.
    void window(float width, float height);
    void frames(int n, float dt = 1.0f / 60.0f);
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Frames with a short sleep between them, for answers that come from the network, until
    // the condition holds; false after a deadline generous for a loaded machine.
    bool waitFor(const std::function<bool()>& condition, double seconds = 60.0);
    // An address where no server listens: a port the system gave and took back.
    static std::string unreachableServer();
    // A stored integer or flag, flushed as the game writes them.
    void store(const char* key, int value);
    int stored(const char* key, int fallback = 0) const;
    // The preferences as a new process would read them from their file.
    void rereadPreferences();

    // Runs the scene and lets it settle.
    engine::Scene* run(engine::Scene* scene);
    // The dialog shown on top (the last backdrop of the running scene), or null.
    SHUI::SHDialogBase* topDialog() const;
    // The top dialog itself, or the screen layer it wraps, as T.
    template <typename T>
    T* top() const;

    // A node's centre in design points of the window.
    static engine::Point centreOf(const engine::Node* node);
    void tap(const engine::Point& point);
    void tapNode(const engine::Node* node) { tap(centreOf(node)); }
    void press(const engine::Point& point);
    void drag(const engine::Point& point);
    void lift();

    SetClock& clock() { return *clock_; }
    const std::string& folder() const { return folder_.path(); }

private:
    void place(const engine::Point& point);

    TempDirectory folder_;
    std::shared_ptr<SetClock> clock_;
    engine::RefPtr<engine::Touch> touch_;
    int touchId_ = 0;
    engine::LogCapture quiet_;
    std::string previousServer_;
};

template <typename T>
T* ScreensTest::top() const {
    SHUI::SHDialogBase* dialog = topDialog();
    if (!dialog) {
        return nullptr;
    }
    if (auto* direct = dynamic_cast<T*>(static_cast<engine::Node*>(dialog))) {
        return direct;
    }
    for (engine::Node* child : static_cast<engine::Node*>(dialog)->getChildren()) {
        if (auto* wrapped = dynamic_cast<T*>(child)) {
            return wrapped;
        }
    }
    return nullptr;
}

}  // namespace screens
