/*
 * Stores the chosen level in DataManage, loads its resources, builds the game scene and hands it
 * to the director. GameLayer takes the level from DataManage rather than from an argument, so the
 * indices must be set before the scene is built.
 */
#include "Classes/GameLauncher.h"

#include "Classes/DataManage.h"
#include "Classes/GameContent.h"
#include "Classes/GameLayer.h"
#include "Classes/GameResources.h"
#include "Classes/ProcessRandomSource.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

GameLauncher::Launch GameLauncher::playLevel(int chapter, int level) {
    return playLevel(chapter, level, std::make_unique<ProcessRandomSource>());
}

GameLauncher::Launch GameLauncher::playLevel(int chapter, int level,
                                             std::unique_ptr<RandomSource> random) {
    DataManage* navigation = DataManage::shareData();
    navigation->chapterIndex = chapter;
    navigation->levelIndex = level;
    // A level that cannot be read loads no sheets; the scene refuses it below.
    const LoadResult<_GlobleInfo> header = GameContent::readLevel(chapter, level);
    if (header.ok()) {
        GameResources::loadGameResources(*header.value);
    }

    Launch launch;
    engine::Scene* scene = GameLayer::scene(std::move(random), &launch.error);
    if (!scene) {
        return launch;
    }
    // GameLayer::scene adds the layer before the side bars and the bars at a higher order, so the
    // layer is the first child.
    launch.layer = dynamic_cast<GameLayer*>(scene->getChildren().front());
    engine::Director& director = engine::Director::getInstance();
    // A scene that is queued but not yet running counts too; the new one is then pushed over it
    // instead of being started as the first.
    if (director.getRunningScene() || director.getNextScene()) {
        director.pushScene(scene);
    } else {
        director.runWithScene(scene);
    }
    return launch;
}
