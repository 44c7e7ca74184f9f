#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

struct ActionManager::Entry {
    Node* target = nullptr;
    // A removed action leaves a null slot until the garbage is collected, so that indexes held
    // by a running update stay valid.
    std::vector<Action*> actions;
    std::vector<Action*> removed;
    bool paused = false;
    bool changed = false;
    bool dead = false;
};

ActionManager::ActionManager() = default;

// Each target's actions live in their own allocations; with thousands of targets a frame waits
// on memory more than it computes. Each step asks for what the next one will read: the entry,
// then its list of actions, then the first action and the node.
void ActionManager::prefetchAhead(std::size_t index) const {
    constexpr std::size_t kEntryDistance = 12;
    constexpr std::size_t kListDistance = 8;
    constexpr std::size_t kActionDistance = 4;
    const std::size_t count = entries_.size();
    if (index + kEntryDistance < count) {
        __builtin_prefetch(entries_[index + kEntryDistance]);
    }
    if (index + kListDistance < count) {
        __builtin_prefetch(entries_[index + kListDistance]->actions.data());
    }
    if (index + kActionDistance < count) {
        const Entry* ahead = entries_[index + kActionDistance];
        if (!ahead->actions.empty()) {
            __builtin_prefetch(ahead->actions.front());
            __builtin_prefetch(ahead->target);
        }
    }
}

ActionManager::~ActionManager() {
    removeAllActions();
    for (Entry* entry : entries_) {
        delete entry;
    }
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    const auto found = entriesByTarget_.find(target);
    return found == entriesByTarget_.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target || action->getTarget()) {
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        entry = new Entry();
        entry->target = target;
        entry->paused = paused;
        target->retain();
        entries_.push_back(entry);
        entriesByTarget_.emplace(target, entry);
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Entry& entry, std::size_t index) {
    Action* action = entry.actions[index];
    entry.actions[index] = nullptr;
    entry.removed.push_back(action);
    if (!entry.changed) {
        entry.changed = true;
        changed_.push_back(&entry);
    }
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    Entry* entry = find(action->getTarget());
    if (!entry) {
        return;
    }
    const auto found = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (found != entry->actions.end()) {
        detach(*entry, static_cast<std::size_t>(found - entry->actions.begin()));
        collectGarbage();
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = find(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            detach(*entry, i);
            break;
        }
    }
    collectGarbage();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = find(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]) {
            detach(*entry, i);
        }
    }
    collectGarbage();
}

void ActionManager::removeAllActions() {
    for (Entry* entry : entries_) {
        for (std::size_t i = 0; i < entry->actions.size(); ++i) {
            if (entry->actions[i]) {
                detach(*entry, i);
            }
        }
    }
    collectGarbage();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) {
        return nullptr;
    }
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(),
                      [](const Action* action) { return action != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Entries and actions added by callbacks are appended beyond these counts.
    const std::size_t entryCount = entries_.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        prefetchAhead(i);
        Entry* entry = entries_[i];
        const std::size_t actionCount = entry->actions.size();
        for (std::size_t j = 0; j < actionCount && !entry->paused; ++j) {
            Action* action = entry->actions[j];
            if (!action) {
                continue;
            }
            action->step(dt);
            if (entry->actions[j] == action && action->isDone()) {
                detach(*entry, j);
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
    std::vector<Node*> releasedTargets;
    for (Entry* entry : changed_) {
        entry->changed = false;
        releasedActions.insert(releasedActions.end(), entry->removed.begin(), entry->removed.end());
        entry->removed.clear();
        std::erase(entry->actions, nullptr);
        if (entry->actions.empty() && !entry->dead) {
            entry->dead = true;
            ++deadEntries_;
            entriesByTarget_.erase(entry->target);
            releasedTargets.push_back(entry->target);
        }
    }
    changed_.clear();
    if (deadEntries_ > 16 && deadEntries_ * 2 > entries_.size()) {
        std::erase_if(entries_, [](Entry* entry) {
            if (!entry->dead) {
                return false;
            }
            delete entry;
            return true;
        });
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
