#pragma once

#include <vector>

namespace engine {

class Ref;

// Marks a walk over the node tree (entering, leaving, visiting). While any walk is open, nodes
// detached from the tree are kept alive and released when the outermost walk closes, so a
// callback may remove a node that the walk still holds. Main thread only.
class TreeWalk {
public:
    TreeWalk();
    ~TreeWalk();
    TreeWalk(const TreeWalk&) = delete;
    TreeWalk& operator=(const TreeWalk&) = delete;

    // Releases now, or when the outermost walk closes if one is open.
    static void release(Ref* object);

private:
    static int depth_;
    static std::vector<Ref*> deferred_;
};

}  // namespace engine
