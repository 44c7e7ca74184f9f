#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

// What a frame reads comes first, so that stepping a target's actions touches one cache line.
struct ActionManager::Entry {
    bool paused = false;
    bool changed = false;
    bool dead = false;
    // A removed action leaves a null slot until the garbage is collected, so that indexes held
    // by a running update stay valid.
    ActionList actions;
    Node* target = nullptr;
};

ActionManager::ActionManager() = default;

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
    removed_.push_back(action);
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
    const std::size_t index = entry->actions.indexOf(action);
    if (index < entry->actions.size()) {
        detach(*entry, index);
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
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i];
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
    std::size_t running = 0;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        running += entry->actions[i] != nullptr;
    }
    return running;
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
        Entry* entry = entries_[i];
        const std::size_t actionCount = entry->actions.size();
        for (std::size_t j = 0; j < actionCount && !entry->paused; ++j) {
            Action* action = entry->actions[j];
            if (!action) {
                continue;
            }
            action->step(dt);
            // Removed actions stay alive until the garbage is collected, so asking is safe.
            if (action->isDone() && entry->actions[j] == action) {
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
    releasedActions.swap(removed_);
    std::vector<Node*> releasedTargets;
    for (Entry* entry : changed_) {
        entry->changed = false;
        entry->actions.eraseNulls();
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
