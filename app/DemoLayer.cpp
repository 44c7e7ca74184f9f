/*
 * Fills one screen with samples of the engine: a walking zombie, a coin, labels, a menu, progress
 * timers, a list and effects. create() runs init(), which adds the parts one after another; the
 * zombie and the menu are required, while a missing picture for the coin or timers, or a missing
 * effect, just leaves that part out. Touches send the zombie jumping, and the menu and list
 * callbacks report through the shared status label. update() drives the timers and the ribbon from
 * one clock.
 */
#include "app/DemoLayer.h"

#include "app/DemoEffects.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/core/JumpActions.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MoveActions.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateActions.h"
#include "engine/core/Sequence.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TintActions.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TextureSource.h"

namespace gravelurk {
namespace {

constexpr float kGroundHeight = 70.0f;
constexpr float kTimerCycleSeconds = 3.0f;
// Used for the list and for the status label, which is centred under it.
constexpr float kTableWidth = 150.0f;
// Marks whichever movement the zombie is making, stroll or jump, so that a touch can stop it
// without stopping the frame animation.
constexpr int kMoveTag = 7;

// Above the timers, clear of the title in the narrowest (4:3) window.
engine::Point coinPosition(const engine::Size& win) {
    // In a 480 x 320 area this is (67.2, 265), with the bar at height 160 and the dial at 210. The
    // coin and the ribbon's orbit both take their place from here, so they stay together.
    return {win.width * 0.14f, win.height * 0.5f + 105.0f};
}

// Null when the picture cannot be loaded; each caller checks and leaves its part out.
engine::Sprite* spriteOfFile(const char* file) {
    engine::Texture2D* texture = engine::TextureSource::load(file);
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

}  // namespace

// Until autorelease() the layer belongs to this function alone, which is why a failed init() is
// followed by a plain delete. Afterwards the caller has to add it to a parent to keep it.
DemoLayer* DemoLayer::create() {
    auto* layer = new DemoLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance().getWinSize();
    addChild(engine::LayerColor::create({58, 48, 40, 255}, win.width, kGroundHeight), -1);
    // A failure here must fail the whole layer: onTouchBegan and startWalking use walker_ without
    // a null check.
    if (!addWalker(win) || !addMenu(win)) {
        return false;
    }
    addCoin(win);
    addLabels(win);
    addTimers(win);
    addTable(win);
    addEffects(win);
    // Asked after the menu (−128) and the list (0), so they keep the touches on them.
    setTouchPriority(1);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

bool DemoLayer::addWalker(const engine::Size& win) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->addSpriteFramesWithFile("zombie_1.plist")) {
        engine::logError("DemoLayer: the zombie sheet zombie_1.plist cannot be loaded");
        return false;
    }
    std::vector<engine::SpriteFrame*> walk;
    // Looks up js-01zl0001.png to js-01zl0007.png. A missing frame only shortens the walk; having
    // none is an error, because the sprite below is made from the first.
    for (int i = 1; i <= 7; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "js-01zl%04d.png", i);
        if (engine::SpriteFrame* frame = frames->spriteFrameByName(name)) {
            walk.push_back(frame);
        }
    }
    if (walk.empty()) {
        engine::logError("DemoLayer: zombie_1.plist has no walking frames");
        return false;
    }
    walker_ = engine::Sprite::createWithSpriteFrame(walk.front());
    // With the anchor at the middle of the lower edge, the position is where the feet stand: 12
    // points up, inside the 70-point ground band.
    walker_->setAnchorPoint({0.5f, 0.0f});
    walker_->setPosition(win.width * 0.45f, 12.0f);
    // This action carries no tag, so the legs keep moving while a jump replaces the stroll. Seven
    // frames of 0.12 s make a cycle of 0.84 s.
    walker_->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(walk, 0.12f))));
    // Has to be set before startWalking() reads it. In a 480-point-wide area the zombie strolls
    // from x = 216 to 96 and back.
    stride_ = win.width * 0.25f;
    startWalking();
    addChild(walker_, 2);
    return true;
}

// Begins the stroll from wherever the zombie stands, since the moves are relative; after a jump it
// therefore goes on from the landing point. The flip is reset because a touch may have interrupted
// the way back, when the sprite was mirrored.
void DemoLayer::startWalking() {
    // Zombies face left; turning round is a mirror image.
    walker_->setFlipX(false);
    // Each round turns twice and so ends facing left again, ready to repeat. The cast holds
    // because only walker_, a Sprite, runs this action.
    auto turn = [](engine::Node* node) {
        auto* sprite = static_cast<engine::Sprite*>(node);
        sprite->setFlipX(!sprite->isFlipX());
    };
    engine::Action* walk = engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(5.0f, {-stride_, 0.0f}), engine::CallFuncN::create(turn),
         engine::MoveBy::create(5.0f, {stride_, 0.0f}), engine::CallFuncN::create(turn)}));
    // The tag belongs on the outermost action, the one the zombie runs, so that stopping it ends
    // the moves and turns together.
    walk->setTag(kMoveTag);
    walker_->runAction(walk);
}

void DemoLayer::addCoin(const engine::Size& win) {
    engine::Sprite* coin = spriteOfFile("bigcoins.png");
    if (!coin) {
        return;
    }
    coin->setScale(1.5f);
    coin->setPosition(coinPosition(win));
    coin->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
    // Runs beside the rotation, as one changes the colour and the other the angle. Both take 2
    // seconds a round, so they stay in step.
    coin->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::TintTo::create(1.0f, 255, 90, 70), engine::TintTo::create(1.0f, 255, 255, 255)})));
    addChild(coin);
}

void DemoLayer::addLabels(const engine::Size& win) {
    auto* title = engine::LabelTTF::create("Gravelurk engine demo", "Helvetica-Bold", 24.0f);
    title->setPosition(win.width / 2.0f, win.height - 24.0f);
    addChild(title);
    auto* japanese = engine::LabelTTF::create("\u30BE\u30F3\u30D3\u304C\u6765\u308B\u305E\uFF01",
                                              "Helvetica", 20.0f);
    japanese->setColor({160, 189, 127});
    japanese->setPosition(win.width / 2.0f, win.height - 54.0f);
    addChild(japanese);
    status_ = engine::LabelTTF::create("Click to jump, Escape to quit", "Helvetica", 12.0f);
    status_->setColor({220, 220, 220});
    // Under the list, clear of the zombie's walk.
    status_->setPosition(win.width - kTableWidth / 2.0f - 16.0f, kGroundHeight + 13.0f);
    addChild(status_, 1);
}

bool DemoLayer::addMenu(const engine::Size& win) {
    // status_ is still unset while the menu is being built; the callbacks read it only on a press,
    // after init() has gone on to addLabels().
    auto* start = engine::MenuItemImage::create(
        "start1.png", "start2.png", [this](engine::Ref*) { status_->setString("Start pressed"); });
    auto* shop = engine::MenuItemImage::create("shop1.png", "shop2.png", [this](engine::Ref*) {
        status_->setString("The shop is closed");
    });
    if (!start || !shop) {
        engine::logError("DemoLayer: the button pictures cannot be loaded");
        return false;
    }
    shop->setEnabled(false);
    shop->setOpacity(110);
    menu_ = engine::Menu::create({start, shop});
    menu_->alignItemsVerticallyWithPadding(10.0f);
    menu_->setPosition(win.width * 0.4f, win.height * 0.55f);
    addChild(menu_, 1);
    return true;
}

void DemoLayer::addTimers(const engine::Size& win) {
    engine::Sprite* barBack = spriteOfFile("zombie_hp_bottom.png");
    engine::Sprite* barFill = spriteOfFile("zombie_hp.png");
    engine::Sprite* dial = spriteOfFile("setting1.png");
    const engine::Point barAt(win.width * 0.14f, win.height * 0.5f);
    // The bar needs both of its pictures, while the dial stands on its own. Whatever is left out
    // keeps a null pointer, which update() checks for.
    if (barBack && barFill) {
        barBack->setScale(3.0f);
        barBack->setPosition(barAt);
        addChild(barBack);
        bar_ = engine::ProgressTimer::create(barFill);
        bar_->setType(engine::ProgressTimer::Type::Bar);
        // Fixed at the left edge and changing only in x, the bar fills from left to right at full
        // height.
        bar_->setMidpoint({0.0f, 0.5f});
        bar_->setBarChangeRate({1.0f, 0.0f});
        bar_->setScale(3.0f);
        bar_->setPosition(barAt);
        addChild(bar_);
    }
    if (dial) {
        radial_ = engine::ProgressTimer::create(dial);
        radial_->setType(engine::ProgressTimer::Type::Radial);
        radial_->setPosition(barAt.x, barAt.y + 50.0f);
        addChild(radial_);
    }
}

void DemoLayer::addTable(const engine::Size& win) {
    const engine::Size view(kTableWidth, DemoTable::kRowHeight * 6.0f);
    const engine::Point at(win.width - view.width - 16.0f, kGroundHeight + 30.0f);
    // The panel is 8 points larger than the list and shifted by 4, which leaves a 4-point rim on
    // every side.
    auto* panel =
        engine::LayerColor::create({20, 24, 32, 230}, view.width + 8.0f, view.height + 8.0f);
    panel->setPosition(at.x - 4.0f, at.y - 4.0f);
    addChild(panel);
    // Rows count from 0, the shown waves from 1: touching row 0 reports "Wave 1 touched".
    table_ = std::make_unique<DemoTable>(view.width, [this](unsigned row) {
        status_->setString("Wave " + std::to_string(row + 1) + " touched");
    });
    // The view receives plain pointers to its data source and delegate, while table_ keeps
    // ownership, so the DemoTable must live as long as the view may call it.
    tableView_ = engine::TableView::create(table_.get(), view);
    tableView_->setDelegate(table_.get());
    tableView_->setDirection(engine::ScrollView::Direction::Vertical);
    tableView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    tableView_->setPosition(at);
    addChild(tableView_, 1);
    // Comes last, so the rows are laid out with the direction and fill order already chosen.
    tableView_->reloadData();
}

void DemoLayer::addEffects(const engine::Size& win) {
    if (engine::ParticleSystem* fire = createDemoFire()) {
        // Added at depth 3, in front of the zombie at 2.
        fire->setPosition(win.width - 40.0f, 16.0f);
        addChild(fire, 3);
    }
    streak_ = createDemoStreak();
    if (streak_) {
        // It circles the coin.
        streakCentre_ = coinPosition(win);
        streak_->setPosition(streakCentre_);
        addChild(streak_, 3);
    }
}

// Sends the zombie to the touched point in one jump and then resumes the stroll. The current
// movement is stopped first, as two at once would both set its position.
bool DemoLayer::onTouchBegan(engine::Touch* touch) {
    walker_->stopActionByTag(kMoveTag);
    engine::Action* jump =
        engine::Sequence::create({engine::JumpTo::create(0.6f, touch->getLocation(), 60.0f, 1),
                                  engine::CallFunc::create([this] { startWalking(); })});
    // Sharing the stroll's tag lets a second touch in mid-air cancel this jump together with its
    // pending startWalking(), so strolls never pile up.
    jump->setTag(kMoveTag);
    walker_->runAction(jump);
    return true;
}

void DemoLayer::keyBackClicked() {
    engine::Director::getInstance().end();
}

void DemoLayer::update(float dt) {
    // Keeping the remainder instead of resetting to 0 avoids drift: 2.95 s plus a 0.1 s step
    // becomes 0.05 s, about 1.7 %. The percentage therefore wraps round before reaching 100.
    elapsed_ = std::fmod(elapsed_ + dt, kTimerCycleSeconds);
    const float percentage = 100.0f * elapsed_ / kTimerCycleSeconds;
    if (bar_) {
        bar_->setPercentage(percentage);
    }
    if (radial_) {
        radial_->setPercentage(percentage);
    }
    if (streak_) {
        // Round and round, once a timer cycle, on an ellipse a little wider than high.
        const float turn = 2.0f * 3.14159265f * elapsed_ / kTimerCycleSeconds;
        // A cycle begins 38 points to the right of the coin's centre and is 22 points above it a
        // quarter of the way on, at 0.75 s.
        streak_->setPosition(streakCentre_.x + 38.0f * std::cos(turn),
                             streakCentre_.y + 22.0f * std::sin(turn));
    }
}

}  // namespace gravelurk
