#pragma once

#include <functional>
#include <string>

#include "Classes/GameLauncher.h"
#include "ui/widget/SHKeyPadScence.h"

namespace engine {
class LabelTTF;
class Scene;
}  // namespace engine

namespace gravelurk {

// Where "back to the menu" leads when a level was opened from the command line, until the
// lobby exists: it reopens the level the game asked for (next level, restart), or offers the
// player's next level to play; the back key quits. Every level opened here costs a life, as
// the weapon screen's Start does, and with none left nothing opens until the clock brings one.
class PlayMenuLayer : public SHKeyPadScence {
public:
    // Told of every level opened, with the level's layer.
    using LevelOpened = std::function<void(GameLayer&)>;

    static engine::Scene* scene(LevelOpened opened);
    static PlayMenuLayer* create(LevelOpened opened);
    // Opens the level over the running scene and takes one life for it; a refused level takes
    // none.
    static GameLauncher::Launch openLevel(int chapter, int level);
    ~PlayMenuLayer() override;

    bool initWithCallback(LevelOpened opened);
    void onEnter() override;
    void keyBackClicked() override;

    // The level the menu offers, 0-based: the first one the player has not won yet.
    int offeredChapter() const { return chapter_; }
    int offeredLevel() const { return level_; }
    // Opens the offered level, as its button does.
    void playOffered();
    // The line under the title: the offer, or why nothing opened.
    std::string getMessage() const;

private:
    void open(int chapter, int level);
    void showOffer();

    LevelOpened opened_;
    engine::LabelTTF* offer_ = nullptr;
    int chapter_ = 0;
    int level_ = 0;
};

}  // namespace gravelurk
