#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/ActionList.h"

namespace engine {

class Action;
class Node;

// Steps every running action once a frame, target by target in the order targets got their
// first action, and each target's actions in the order they were run. Actions and their targets
// are retained while the action runs. Actions may be added or removed from inside an action's
// callback: a removed action is not stepped again, an added one first steps in the next frame.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target. A paused target keeps its actions still. An action that
    // already runs is left alone.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    // The first running action of the target with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    // What a frame reads comes first, so that stepping a target's actions touches one cache
    // line.
    struct Entry {
        bool paused = false;
        bool changed = false;
        bool dead = false;
        // A removed action leaves a null slot until the garbage is collected, so that indexes
        // held by a running update stay valid.
        ActionList actions;
        Node* target = nullptr;
    };
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

    // The index of the target's entry in entries_, or kNotFound.
    std::size_t find(const Node* target) const;
    void detach(std::size_t entryIndex, std::size_t actionIndex);
    static void prefetchEntry(const Entry& entry);
    // Settles only the entries that changed, so that clearing a scene of n nodes costs O(n).
    void collectGarbage();

    std::unordered_map<const Node*, std::size_t> entriesByTarget_;
    // In the order targets got their first action, side by side so that a frame walks them as
    // one array; emptied entries stay (marked dead) until they are half the list. Callbacks may
    // add entries and so move the array: entries are reached by index across any call out.
    std::vector<Entry> entries_;
    std::vector<std::size_t> changed_;
    // Actions taken off their targets, released when the garbage is collected.
    std::vector<Action*> removed_;
    std::size_t deadEntries_ = 0;
    bool updating_ = false;
};

}  // namespace engine
