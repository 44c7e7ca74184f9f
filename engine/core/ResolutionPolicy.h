#pragma once

namespace engine {

// How the design area is fitted to the window.
enum class ResolutionPolicy {
    ExactFit,  // stretch to fill, each axis on its own (the aspect may change)
    NoBorder,  // fill the window keeping the aspect; parts of the design area may be cut off
    ShowAll,   // show the whole design area keeping the aspect; bars may remain
};

}  // namespace engine
