#pragma once

// How a wave ended. Every ending hides the projectiles in flight; all but the won ending also
// hide the rockets' flames.
enum class WaveEnd {
    Wave1,
    Wave2,
    Lost,
    Won,
};
