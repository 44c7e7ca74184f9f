/*
 * Keeps a record for each scheduled target address, holding its timers and at most one update, and
 * runs them from update(). Unscheduling only flags entries and notes their record as changed;
 * collectGarbage() frees them later. While update() runs, updating_ holds that freeing back and
 * sends new updates to a waiting list, so callbacks can change the schedule without disturbing the
 * loops. After the loops, the waiting updates are sorted in and the flagged entries are settled.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Seconds.h"

namespace engine {

// Timers are allocated one by one, so a pointer to a running timer stays valid when its callback
// makes the target's vector grow. elapsed counts toward the delay first and toward the interval
// afterwards.
struct Scheduler::Timer {
    Callback callback;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned repeat = kRepeatForever;
    unsigned timesFired = 0;
    bool waitingForDelay = false;
    bool removed = false;
};

struct Scheduler::Update {
    Callback callback;
    Target* target = nullptr;
    int priority = 0;
    bool removed = false;
    // In updates_ rather than still waiting in updatesAdded_.
    bool listed = false;
};

struct Scheduler::Target {
    const void* address = nullptr;
    bool paused = false;
    bool changed = false;
    // No timers and no update left; deleted when the dead are half the list.
    bool dead = false;
    std::vector<Timer*> timers;
    Update* update = nullptr;
};

Scheduler::Scheduler() = default;

// Updates are deleted through their own lists rather than through the targets, because a removed
// update is no longer reachable from its target.
Scheduler::~Scheduler() {
    for (Target* target : targets_) {
        for (Timer* timer : target->timers) {
            delete timer;
        }
        delete target;
    }
    for (Update* update : updates_) {
        delete update;
    }
    for (Update* update : updatesAdded_) {
        delete update;
    }
}

// The paused argument counts only when a record is created. A target that already has one keeps
// its current state, whatever the caller passes.
Scheduler::Target& Scheduler::targetFor(const void* address, bool paused) {
    if (Target* existing = findTarget(address)) {
        return *existing;
    }
    auto* target = new Target();
    target->address = address;
    target->paused = paused;
    targets_.push_back(target);
    targetsByAddress_.emplace(address, target);
    return *target;
}

Scheduler::Target* Scheduler::findTarget(const void* address) const {
    const auto found = targetsByAddress_.find(address);
    return found == targetsByAddress_.end() ? nullptr : found->second;
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    // Leaves at most one live timer per target and key. This has to come before targetFor():
    // outside update() it may retire the target's record, and the new timer then needs a fresh
    // one.
    unschedule(target, key);
    Target& entry = targetFor(target, paused);
    auto* timer = new Timer();
    timer->callback = std::move(callback);
    timer->key = key;
    timer->interval = interval > 0.0f ? intendedSeconds(interval) : 0.0;
    timer->delay = delay > 0.0f ? intendedSeconds(delay) : 0.0;
    timer->waitingForDelay = delay > 0.0f;
    timer->repeat = repeat;
    entry.timers.push_back(timer);
}

void Scheduler::scheduleOnce(Callback callback, const void* target, const std::string& key,
                             float delay) {
    // With repeat 0 the first call already exceeds the count (1 > 0), so the timer is marked
    // removed as it fires.
    schedule(std::move(callback), target, key, 0.0f, 0, delay);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    Target* entry = findTarget(target);
    if (!entry) {
        return;
    }
    for (Timer* timer : entry->timers) {
        if (!timer->removed && timer->key == key) {
            timer->removed = true;
            markChanged(*entry);
        }
    }
    collectGarbage();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    const Target* entry = findTarget(target);
    if (!entry) {
        return false;
    }
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&](const Timer* timer) { return !timer->removed && timer->key == key; });
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    unscheduleUpdate(target);
    Target& entry = targetFor(target, paused);
    auto* update = new Update();
    update->callback = std::move(callback);
    update->target = &entry;
    update->priority = priority;
    entry.update = update;
    // Inserting into updates_ now would shift the entries under the index loop in update(), which
    // could then run one twice.
    if (updating_) {
        updatesAdded_.push_back(update);
        return;
    }
    insertByPriority(update);
}

void Scheduler::insertByPriority(Update* update) {
    update->listed = true;
    // upper_bound places the update after those of equal priority: a new 0 going into 0, 0, 5
    // lands at index 2.
    const auto place =
        std::upper_bound(updates_.begin(), updates_.end(), update->priority,
                         [](int value, const Update* other) { return value < other->priority; });
    updates_.insert(place, update);
}

void Scheduler::removeUpdate(Target& target) {
    if (!target.update) {
        return;
    }
    target.update->removed = true;
    // removedUpdates_ is compared with the size of updates_, so an update still in the waiting
    // list is not counted; update() deletes that one itself.
    if (target.update->listed) {
        ++removedUpdates_;
    }
    target.update = nullptr;
    markChanged(target);
}

void Scheduler::markChanged(Target& target) {
    // The flag keeps a target from entering changedTargets_ twice, however many of its timers are
    // removed.
    if (!target.changed) {
        target.changed = true;
        changedTargets_.push_back(&target);
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    Target* entry = findTarget(target);
    if (!entry || !entry->update) {
        return;
    }
    removeUpdate(*entry);
    collectGarbage();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    Target* entry = findTarget(target);
    if (!entry) {
        return;
    }
    for (Timer* timer : entry->timers) {
        timer->removed = true;
    }
    removeUpdate(*entry);
    markChanged(*entry);
    collectGarbage();
}

void Scheduler::unscheduleAll() {
    for (Target* target : targets_) {
        for (Timer* timer : target->timers) {
            timer->removed = true;
        }
        removeUpdate(*target);
        markChanged(*target);
    }
    nextFrame_.clear();
    collectGarbage();
}

void Scheduler::pauseTarget(const void* target) {
    if (Target* entry = findTarget(target)) {
        entry->paused = true;
    }
}

void Scheduler::resumeTarget(const void* target) {
    if (Target* entry = findTarget(target)) {
        entry->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    const Target* entry = findTarget(target);
    return entry && entry->paused;
}

void Scheduler::performNextFrame(std::function<void()> fn) {
    nextFrame_.push_back(std::move(fn));
}

void Scheduler::update(float frameDelta) {
    const float dt = frameDelta * timeScale_;
    updating_ = true;

    // The swap leaves nextFrame_ empty, so a call queued by one of these functions waits for the
    // next frame and does not alter the list being walked.
    runningNextFrame_.swap(nextFrame_);
    for (auto& fn : runningNextFrame_) {
        fn();
    }
    runningNextFrame_.clear();

    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Update* update = updates_[i];
        // removed must be tested first: a removed update can stay listed after its target has been
        // deleted.
        if (!update->removed && !update->target->paused) {
            update->callback(dt);
        }
    }

    // Targets and timers added by callbacks are appended, so the counts taken here leave them
    // for the next frame.
    const std::size_t targetCount = targets_.size();
    for (std::size_t i = 0; i < targetCount; ++i) {
        Target* target = targets_[i];
        const std::size_t timerCount = target->timers.size();
        for (std::size_t j = 0; j < timerCount && !target->paused; ++j) {
            Timer* timer = target->timers[j];
            if (timer->removed) {
                continue;
            }
            timer->elapsed += dt;
            bool firedThisFrame = false;
            auto fire = [&](float argument) {
                ++timer->timesFired;
                if (timer->repeat != kRepeatForever && timer->timesFired > timer->repeat) {
                    // Marked before the callback runs, so during its last call the timer no longer
                    // counts as scheduled, and the callback can schedule the same key again.
                    timer->removed = true;
                    markChanged(*target);
                }
                firedThisFrame = true;
                timer->callback(argument);
            };
            if (timer->waitingForDelay) {
                if (timer->elapsed + kTimeTolerance < timer->delay) {
                    continue;
                }
                // Time beyond the delay counts toward the interval. With a delay of 1 and an
                // interval of 0.5, 1.6 s elapsed fires for the delay, then once more for the
                // interval, and leaves 0.1.
                timer->elapsed -= timer->delay;
                timer->waitingForDelay = false;
                fire(static_cast<float>(timer->delay));
            }
            if (timer->interval <= 0.0) {
                timer->elapsed = 0.0;
                // A delay that ended in this frame has already fired the timer, and a per-frame
                // timer runs at most once a frame.
                if (!firedThisFrame && !timer->removed) {
                    fire(dt);
                }
                continue;
            }
            // Both flags are checked again on each round because the callback may unschedule the
            // timer or pause the target. After a pause the unspent time stays in elapsed and fires
            // once the target is resumed.
            while (!timer->removed && !target->paused &&
                   timer->elapsed + kTimeTolerance >= timer->interval) {
                timer->elapsed -= timer->interval;
                fire(static_cast<float>(timer->interval));
            }
        }
    }

    // Cleared before the final collectGarbage(), which would otherwise return without freeing
    // anything.
    updating_ = false;
    for (Update* added : updatesAdded_) {
        if (added->removed) {
            delete added;
        } else {
            insertByPriority(added);
        }
    }
    updatesAdded_.clear();
    collectGarbage();
}

void Scheduler::collectGarbage() {
    // The loops in update() hold pointers to timers, updates and targets, so nothing is freed
    // until they are done.
    if (updating_) {
        return;
    }
    for (Target* target : changedTargets_) {
        target->changed = false;
        std::erase_if(target->timers, [](Timer* timer) {
            if (!timer->removed) {
                return false;
            }
            delete timer;
            return true;
        });
        // A target emptied and then scheduled again within one frame is kept. The dead check stops
        // a second pass, as after unscheduleAll(), from counting the target twice or erasing a
        // newer record under the same address.
        if (target->timers.empty() && !target->update && !target->dead) {
            target->dead = true;
            ++deadTargets_;
            targetsByAddress_.erase(target->address);
        }
    }
    changedTargets_.clear();
    // 20 removed out of 50 are left in place (40 is not above 50), while 26 are swept out in one
    // pass.
    if (removedUpdates_ > kCompactAbove && removedUpdates_ * 2 > updates_.size()) {
        std::erase_if(updates_, [](Update* update) {
            if (!update->removed) {
                return false;
            }
            delete update;
            return true;
        });
        removedUpdates_ = 0;
    }
    if (deadTargets_ > kCompactAbove && deadTargets_ * 2 > targets_.size()) {
        std::erase_if(targets_, [](Target* target) {
            if (!target->dead) {
                return false;
            }
            delete target;
            return true;
        });
        deadTargets_ = 0;
    }
}

}  // namespace engine
