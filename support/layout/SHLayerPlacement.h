#pragma once

#include "engine/base/Point.h"

// Where a layout of fixed size goes on a window: the scale, anchor point and position to give
// the layer that holds it.
struct SHLayerPlacement {
    float scale = 1.0f;
    engine::Point anchorPoint;
    engine::Point position;
};

// The edge or corner of the window a layout sticks to; Center centres it both ways.
enum class SHLayerAlignment {
    Center,
    LeftBottom,
    LeftTop,
    RightBottom,
    RightTop,
    MiddleBottom,
    MiddleTop
};
