#pragma once

#include <memory>

#include "app/DemoTable.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MotionStreak.h"
#include "engine/ui/ProgressTimer.h"

namespace gravelurk {

// What gravelurk shows until the game's own start-up exists: a zombie from the generated sheets
// walking to and fro on a strip of ground, a coin turning and changing colour, English and
// Japanese labels, a menu of image buttons (one disabled), a bar and a radial progress timer
// filling over and over, a scrolling list of waves, a fire of particles and a streak of light
// looping through the air. The menu and the list take their own
// touches; any other click makes the zombie jump there, and the back key (Escape) quits. Needs
// zombie_1.plist and the button pictures on the search paths.
class DemoLayer : public engine::Layer {
public:
    // Null (the reason logged) when the art cannot be loaded.
    static DemoLayer* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;
    void update(float dt) override;

    engine::Sprite* getWalker() const { return walker_; }
    engine::Menu* getMenu() const { return menu_; }
    engine::LabelTTF* getStatus() const { return status_; }
    engine::TableView* getTable() const { return tableView_; }

private:
    bool addWalker(const engine::Size& win);
    void startWalking();
    void addCoin(const engine::Size& win);
    void addLabels(const engine::Size& win);
    bool addMenu(const engine::Size& win);
    void addTimers(const engine::Size& win);
    void addTable(const engine::Size& win);
    void addEffects(const engine::Size& win);

    std::unique_ptr<DemoTable> table_;
    engine::Sprite* walker_ = nullptr;
    engine::Menu* menu_ = nullptr;
    engine::LabelTTF* status_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    engine::ProgressTimer* radial_ = nullptr;
    engine::TableView* tableView_ = nullptr;
    engine::MotionStreak* streak_ = nullptr;
    engine::Point streakCentre_;
    float stride_ = 0.0f;
    float elapsed_ = 0.0f;
};

}  // namespace gravelurk
