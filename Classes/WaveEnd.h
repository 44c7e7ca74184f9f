#pragma once

// How a wave ended. Every ending hides the projectiles in flight; all but the won ending also
// hide the rockets' flames, which the victory banner would otherwise leave burning on screen.
enum class WaveEnd {
    Wave1,
    Wave2,
    Lost,
    Won,
};
