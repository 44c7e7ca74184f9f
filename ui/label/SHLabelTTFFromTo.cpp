/*
 * Counts a font label's number over time through its setString, so once a step has run the label
 * reads back that step's number and not the target.
 */
#include "ui/label/SHLabelTTFFromTo.h"

#include "ui/label/SHCountingValue.h"
#include "ui/label/SHLabelTTF.h"

namespace SHUI {

SHLabelTTFFromTo* SHLabelTTFFromTo::create(float seconds, std::int64_t from, std::int64_t to) {
    auto* action = new SHLabelTTFFromTo();
    action->initWithDuration(seconds);
    action->from_ = from;
    action->to_ = to;
    action->autorelease();
    return action;
}

SHLabelTTFFromTo* SHLabelTTFFromTo::reverse() const {
    return create(getDuration(), to_, from_);
}

SHLabelTTFFromTo* SHLabelTTFFromTo::clone() const {
    return create(getDuration(), from_, to_);
}

void SHLabelTTFFromTo::update(float t) {
    // Only font labels are counted by this action; anything else is left alone.
    if (auto* label = dynamic_cast<SHLabelTTF*>(target_)) {
        // The virtual setString lets a formatted label keep the raw step before shortening it.
        // From 50 to 20, t = 0.5 gives "35".
        label->setString(SHCountingValue::text(SHCountingValue::at(from_, to_, t)));
    }
}

}  // namespace SHUI
