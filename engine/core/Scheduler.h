#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Drives everything that runs on time: per-frame updates ordered by priority, keyed timers with
// an interval, a repeat count and a delay, and one-shot calls for the next frame. Targets are
// plain addresses and are not retained; whoever schedules unschedules before it dies (Node does
// this in cleanup and in its destructor).
//
// Timing: a timer's clock starts when it is scheduled and only advances in update(). An interval
// timer fires once for every whole interval elapsed, several times in one frame when a frame is
// long, the way a fixed tick counter would. Time is kept in double precision and the interval is
// taken at its shortest decimal value (0.1f counts as 0.1), so six frames of 1/60 s give exactly
// one 0.1 s tick however long the game runs. Callbacks of interval timers receive the interval;
// per-frame timers and updates receive the frame's scaled delta.
//
// Anything may be scheduled or unscheduled from inside a callback, including the running timer
// itself: a removed timer is never called again, a timer added during update() first runs in the
// next frame.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs callback every interval seconds (0: every frame) after an initial delay, 1 + repeat
    // times in all (kRepeatForever: until unscheduled). A key already scheduled for the target is
    // replaced and its clock restarts.
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0.0f, bool paused = false);
    // Runs callback once, delay seconds from now (0: in the next frame).
    void scheduleOnce(Callback callback, const void* target, const std::string& key, float delay);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    // Calls callback once every frame; lower priorities run first, equal priorities in the order
    // they were scheduled. A target has at most one update; scheduling again replaces it.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused = false);
    void unscheduleUpdate(const void* target);

    // Removes the target's timers and its update.
    void unscheduleAllForTarget(const void* target);
    // Removes every timer, update and pending one-shot call.
    void unscheduleAll();

    // A paused target's timers and update neither run nor advance.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs fn once at the start of the next update(); calls queued while update() runs wait for
    // the one after.
    void performNextFrame(std::function<void()> fn);

    // Scales the delta of every later update(); 1 is real time.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // One frame: next-frame calls, updates by priority, then timers in the order scheduled.
    void update(float dt);

private:
    struct Timer;
    struct Update;
    struct Target;

    Target& targetFor(const void* target, bool paused);
    Target* findTarget(const void* target) const;
    void insertByPriority(Update* update);
    void removeUpdate(Target& target);
    void markChanged(Target& target);
    // Settles only the targets that changed, and compacts the lists once the removed entries
    // are half of them, so that clearing a scene of n scheduled nodes costs O(n).
    void collectGarbage();

    static constexpr std::size_t kCompactAbove = 16;

    std::unordered_map<const void*, Target*> targetsByAddress_;
    std::vector<Target*> targets_;
    std::vector<Target*> changedTargets_;
    std::size_t deadTargets_ = 0;
    // In priority order; removed ones stay (marked) until compacted.
    std::vector<Update*> updates_;
    std::size_t removedUpdates_ = 0;
    std::vector<Update*> updatesAdded_;
    std::vector<std::function<void()>> nextFrame_;
    std::vector<std::function<void()>> runningNextFrame_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
};

}  // namespace engine
