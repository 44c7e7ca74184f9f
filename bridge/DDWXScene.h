#pragma once

// Where a WeChat share goes; the game shares to the friends' timeline only.
enum DDWXScene : int {
    kDDWXSceneSession = 0,
    kDDWXSceneTimeline = 1,
    kDDWXSceneFavorite = 2,
};
