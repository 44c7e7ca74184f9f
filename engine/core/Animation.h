#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/core/SpriteFrame.h"

namespace engine {

// Frames shown one after another, each for the same delay, a number of times over.
class Animation : public Ref {
public:
    // Null frames are skipped; loops of 0 count as 1.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float delay) { delay_ = delay > 0.0f ? delay : 0.0f; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }
    // Whether the sprite shows the frame it had before once the animation ends.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // Frames × delay × loops, in seconds as the delay was meant (see intendedSeconds).
    double getTotalSeconds() const;

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
