#pragma once

// The fixed playfield every gameplay position is a fraction of; y points upwards.
struct DesignArea {
    static constexpr double W = 480.0;
    static constexpr double H = 320.0;
};
