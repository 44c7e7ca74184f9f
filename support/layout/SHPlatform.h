#pragma once

#include "engine/base/Size.h"

// The fixed 480 × 320 design area that every layout is written in, the same on every device.
class SHPlatform {
public:
    static SHPlatform* sharedPlatform();
    static void purgeSharedPlatform();

    virtual ~SHPlatform() = default;

    virtual engine::Size getDeviceSize() const { return deviceSize_; }
    // Every layout constant passes through here, so a device class could scale them; none does.
    virtual float getUIValue(float value) const { return value; }
    virtual float getUIWhiteSpace() const { return getUIValue(10.0f); }
    virtual bool isIpad() const { return false; }

private:
    SHPlatform() = default;
    engine::Size deviceSize_{480.0f, 320.0f};
};
