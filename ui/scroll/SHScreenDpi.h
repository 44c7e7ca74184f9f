#pragma once

// The screen's dots per inch, for distances that must feel the same on every screen: what the
// display reports while a window is open, else the 160 of a baseline phone screen.
class SHScreenDpi {
public:
    static constexpr float kBaseline = 160.0f;
    static float get();
};
