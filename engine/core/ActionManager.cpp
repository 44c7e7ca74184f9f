/*
 * Keeps one entry per target in an array, with a map from target to index, and steps the entries
 * in array order. Removal has two stages: detach() empties the slot and stops the action at once,
 * while collectGarbage() later closes the gaps, drops emptied entries and releases what was
 * retained. During update() the second stage waits until the walk is over, so indexes hold while
 * callbacks add or remove actions.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// Far enough ahead that the target and its first action arrive before the frame reaches them,
// near enough that they are still cached when it does.
constexpr std::size_t kPrefetchAhead = 8;

}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

std::size_t ActionManager::find(const Node* target) const {
    const auto found = entriesByTarget_.find(target);
    return found == entriesByTarget_.end() ? kNotFound : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    // A non-null target means the action is already bound, here or elsewhere; stop() clears it,
    // after which the action can be added again.
    if (!action || !target || action->getTarget()) {
        return;
    }
    std::size_t index = find(target);
    if (index == kNotFound) {
        index = entries_.size();
        Entry& entry = entries_.emplace_back();
        entry.target = target;
        // The flag counts only for a new entry; a target that already has one keeps its own paused
        // state.
        entry.paused = paused;
        // One retain per entry, however many actions it holds, matched by the release when the
        // entry goes dead.
        target->retain();
        entriesByTarget_.emplace(target, index);
    }
    action->retain();
    entries_[index].actions.push_back(action);
    // Comes last, with the action already retained and listed, because an override may call back
    // into the manager and move entries_.
    action->startWithTarget(target);
}

// Takes an action out of its slot but keeps the manager's retain, which passes to removed_. The
// changed flag puts an entry in changed_ once, even if several of its actions go. stop() runs
// last, when the bookkeeping is complete and the entry reference is no longer needed.
void ActionManager::detach(std::size_t entryIndex, std::size_t actionIndex) {
    Entry& entry = entries_[entryIndex];
    Action* action = entry.actions[actionIndex];
    entry.actions[actionIndex] = nullptr;
    removed_.push_back(action);
    if (!entry.changed) {
        entry.changed = true;
        changed_.push_back(entryIndex);
    }
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    // A stopped action has a null target, which no entry has, so removing it twice does nothing.
    const std::size_t entryIndex = find(action->getTarget());
    if (entryIndex == kNotFound) {
        return;
    }
    const std::size_t index = entries_[entryIndex].actions.indexOf(action);
    if (index < entries_[entryIndex].actions.size()) {
        detach(entryIndex, index);
        collectGarbage();
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    const std::size_t entryIndex = find(target);
    if (entryIndex == kNotFound) {
        return;
    }
    const ActionList& actions = entries_[entryIndex].actions;
    // Takes off only the first match in run order; further actions with the same tag keep running.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] && actions[i]->getTag() == tag) {
            detach(entryIndex, i);
            break;
        }
    }
    collectGarbage();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    const std::size_t entryIndex = find(target);
    if (entryIndex == kNotFound) {
        return;
    }
    // Entry and size are read anew on each pass, since stop() may add actions and move the array.
    for (std::size_t i = 0; i < entries_[entryIndex].actions.size(); ++i) {
        if (entries_[entryIndex].actions[i]) {
            detach(entryIndex, i);
        }
    }
    collectGarbage();
}

void ActionManager::removeAllActions() {
    for (std::size_t entryIndex = 0; entryIndex < entries_.size(); ++entryIndex) {
        for (std::size_t i = 0; i < entries_[entryIndex].actions.size(); ++i) {
            if (entries_[entryIndex].actions[i]) {
                detach(entryIndex, i);
            }
        }
    }
    collectGarbage();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const std::size_t entryIndex = find(target);
    if (entryIndex == kNotFound) {
        return nullptr;
    }
    const ActionList& actions = entries_[entryIndex].actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        Action* action = actions[i];
        if (action && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const std::size_t entryIndex = find(target);
    if (entryIndex == kNotFound) {
        return 0;
    }
    const ActionList& actions = entries_[entryIndex].actions;
    std::size_t running = 0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        running += actions[i] != nullptr;
    }
    return running;
}

// Leaves no trace for a target without an entry; the paused argument of its next addAction()
// decides then.
void ActionManager::pauseTarget(const Node* target) {
    const std::size_t entryIndex = find(target);
    if (entryIndex != kNotFound) {
        entries_[entryIndex].paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    const std::size_t entryIndex = find(target);
    if (entryIndex != kNotFound) {
        entries_[entryIndex].paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const std::size_t entryIndex = find(target);
    return entryIndex != kNotFound && entries_[entryIndex].paused;
}

void ActionManager::prefetchEntry(const Entry& entry) {
    // A frame steps targets scattered over the heap, each through its first action: asking for
    // both ahead hides most of the wait. A stale slot of an emptied entry is harmless here, as a
    // prefetch never faults.
    __builtin_prefetch(entry.target, 1);
    __builtin_prefetch(entry.actions[0]);
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Entries and actions added by callbacks are appended beyond these counts.
    const std::size_t entryCount = entries_.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        // The last eight entries have nothing ahead to fetch: with 20 entries, i = 11 fetches
        // entry 19 and i = 12 fetches none.
        if (i + kPrefetchAhead < entryCount) {
            prefetchEntry(entries_[i + kPrefetchAhead]);
        }
        const std::size_t actionCount = entries_[i].actions.size();
        for (std::size_t j = 0; j < actionCount; ++j) {
            const Entry& entry = entries_[i];
            // Checked before every action, so a callback that pauses its own target also holds
            // back that target's remaining actions this frame.
            if (entry.paused) {
                break;
            }
            Action* action = entry.actions[j];
            if (!action) {
                continue;
            }
            action->step(dt);
            // Removed actions stay alive until the garbage is collected, so asking is safe.
            if (action->isDone() && entries_[i].actions[j] == action) {
                // The slot comparison above skips an action that its own step removed, which would
                // otherwise be released twice.
                detach(i, j);
            }
        }
    }
    updating_ = false;
    collectGarbage();
}

void ActionManager::collectGarbage() {
    if (updating_ || changed_.empty()) {
        return;
    }
    std::vector<Action*> releasedActions;
    // Swapped into a local list so that a nested call made during the releases starts with an
    // empty removed_.
    releasedActions.swap(removed_);
    std::vector<Node*> releasedTargets;
    for (const std::size_t entryIndex : changed_) {
        Entry& entry = entries_[entryIndex];
        entry.changed = false;
        entry.actions.eraseNulls();
        // An entry emptied during a frame but given a new action before its end is not empty here
        // and lives on.
        if (entry.actions.empty() && !entry.dead) {
            entry.dead = true;
            ++deadEntries_;
            entriesByTarget_.erase(entry.target);
            releasedTargets.push_back(entry.target);
        }
    }
    changed_.clear();
    // Compacts only when more than 16 entries and over half are dead: of 40 entries, 20 dead ones
    // stay, 21 are erased. Survivors keep their order but shift, so their map indexes are
    // rewritten.
    if (deadEntries_ > 16 && deadEntries_ * 2 > entries_.size()) {
        std::erase_if(entries_, [](const Entry& entry) { return entry.dead; });
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            entriesByTarget_[entries_[i].target] = i;
        }
        deadEntries_ = 0;
    }
    // Releasing may run destructors that touch the manager again; the lists are settled by now.
    for (Action* action : releasedActions) {
        action->release();
    }
    for (Node* target : releasedTargets) {
        target->release();
    }
}

}  // namespace engine
