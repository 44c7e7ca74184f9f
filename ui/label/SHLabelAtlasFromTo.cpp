/*
 * Counts an atlas label's number over time: update turns the progress into a number and passes it
 * to setDisplayString, which leaves the label's own value alone.
 */
#include "ui/label/SHLabelAtlasFromTo.h"

#include "ui/label/SHCountingValue.h"
#include "ui/label/SHLabelAtlas.h"

namespace SHUI {

SHLabelAtlasFromTo* SHLabelAtlasFromTo::create(float seconds, std::int64_t from, std::int64_t to) {
    auto* action = new SHLabelAtlasFromTo();
    action->initWithDuration(seconds);
    action->from_ = from;
    action->to_ = to;
    action->autorelease();
    return action;
}

SHLabelAtlasFromTo* SHLabelAtlasFromTo::reverse() const {
    return create(getDuration(), to_, from_);
}

SHLabelAtlasFromTo* SHLabelAtlasFromTo::clone() const {
    return create(getDuration(), from_, to_);
}

void SHLabelAtlasFromTo::update(float t) {
    // Only atlas labels are counted by this action; anything else is left alone.
    if (auto* label = dynamic_cast<SHLabelAtlas*>(target_)) {
        // setDisplayString is virtual, so a formatted label shortens the number before drawing it.
        // From 0 to 2500, t = 0.5 hands over "1250".
        label->setDisplayString(SHCountingValue::text(SHCountingValue::at(from_, to_, t)));
    }
}

}  // namespace SHUI
