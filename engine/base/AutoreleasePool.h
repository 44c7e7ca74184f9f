#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds one owner of every object autoreleased while it is the innermost pool and gives them
// up when drained. The director drains the outermost pool once per frame; a scope that makes
// many temporaries can stack its own. Main thread only.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // The innermost pool; a process-wide pool exists from first use to the end of the process.
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every held object once; objects autoreleased while draining wait for the next one.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    struct Unstacked {};
    // The process-wide pool lies beneath every stacked pool, so it is never pushed.
    explicit AutoreleasePool(Unstacked) {}

    std::vector<Ref*> objects_;
};

}  // namespace engine
