// The game scene's pictures: the field, the hero, the banners and the weapon bar.

#include <cstdio>

#include "Classes/DataManage.h"
#include "Classes/DesignArea.h"
#include "Classes/DrawLines.h"
#include "Classes/EnginePreferences.h"
#include "Classes/GameLayer.h"
#include "Classes/GameSprites.h"
#include "Classes/KnifeFirstUseHint.h"
#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Blink.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/FadeActions.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MoveActions.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/Repeat.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateActions.h"
#include "engine/core/ScaleActions.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "support/locale/SHLanguages.h"
#include "ui/label/QBImageLabelSprite.h"

namespace {

// Positions here are mostly fractions of the design area, so the layout follows its size rather
// than the window's.
constexpr float W = static_cast<float>(DesignArea::W);
constexpr float H = static_cast<float>(DesignArea::H);
// Both the length of one dust sweep and the interval of the timer that restarts it; the two have
// to stay equal, or the dust would stand still at the end or jump back early.
constexpr float kDustSeconds = 10.0f;
constexpr float kHeroFrameSeconds = 0.5f;
constexpr int kHeroFrames = 5;
constexpr std::uint8_t kShadowOpacity = 170;
constexpr std::uint8_t kIntroDimOpacity = 125;
// The hint lies one step above its range picture, so where the two overlap the hint stays
// readable.
constexpr int kHintDepth = 3000;
constexpr int kHintRangeDepth = 2999;

// The pattern must contain one int conversion: "knife_used_%d.png" with 3 gives
// "knife_used_3.png". A result longer than 63 characters is cut, not overrun.
std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// Each frame shows a whole picture for delay seconds. A picture that cannot be loaded is left out,
// so the animation becomes shorter instead of failing.
engine::Animation* animationOfFiles(const std::vector<std::string>& files, float delay) {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& file : files) {
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file)) {
            frames.push_back(engine::SpriteFrame::create(
                texture, engine::Rect(engine::Point(), texture->getContentSize())));
        }
    }
    return engine::Animation::create(frames, delay);
}

engine::ProgressTimer* progressOver(const std::string& file, engine::ProgressTimer::Type type,
                                    float percentage) {
    engine::ProgressTimer* timer = engine::ProgressTimer::create(GameSprites::fromFile(file));
    timer->setType(type);
    // For a bar, a midpoint at x 0 with a change rate of 1 in x and 0 in y ties the picture to its
    // left edge: a lower percentage shortens it from the right and leaves its height alone.
    timer->setMidpoint(engine::Point(0.0f, 0.0f));
    timer->setBarChangeRate(engine::Point(1.0f, 0.0f));
    timer->setPercentage(percentage);
    return timer;
}

}  // namespace

// Looks a picture's name up for the current language; callers load the name that comes back, so
// pictures without text can skip this step.
std::string GameLayer::localisedFile(const std::string& name) {
    return SHLanguages::curLanguages()->valueForFile(name);
}

// The buffer holds the longest int text, "-2147483648" plus its zero, so no value can overflow it.
std::string GameLayer::decimal(int value) {
    char text[kItoaBufferSize];
    itoa(value, text);
    return text;
}

// Maps the ten digit characters to pictures named by prefix and digit, so "w" and '3' give
// "w3.png". No other character is mapped here, so the label is meant for non-negative numbers.
QBImageLabelSprite* GameLayer::digitLabel(const std::string& prefix) {
    QBImageLabelSprite* label = QBImageLabelSprite::node();
    for (char digit = '0'; digit <= '9'; ++digit) {
        label->mapTextWithImageName(std::string(1, digit), prefix + digit + ".png");
    }
    return label;
}

void GameLayer::DrawBack() {
    // The chapter's index picks the picture: sceneIndex_ 2 loads "changjing_2.jpg".
    backgroundSprite_ = GameSprites::fromFile(numbered("changjing_%d.jpg", sceneIndex_));
    backgroundSprite_->setPosition(0.5f * W, 0.5f * H);
    addChild(backgroundSprite_, kDepthBack);

    barricadeSprite_ = GameSprites::fromFile("zhangAi_1_2.png");
    barricadeSprite_->setPosition(0.5f * W, 0.5f * H);
    addChild(barricadeSprite_, kDepthBack);

    engine::Sprite* foreground = GameSprites::fromFile("zhangAi_1_1.png");
    foreground->setPosition(0.5f * W, 0.5f * H);
    addChild(foreground, kDepthForeground);

    dustSprite_ = GameSprites::fromFile("huichen.png");
    // With the anchor at the bottom centre, position (0, 0) puts the middle of the dust on the
    // left edge of the field, so half of it starts outside.
    dustSprite_->setAnchorPoint(engine::Point(0.5f, 0.0f));
    addChild(dustSprite_, kDepthDust);
    // The timer first fires after a full interval, so the first sweep is started by hand.
    HuiChen_To_End();
    schedule([this](float) { HuiChen_To_End(); }, "GameLayer::HuiChen_To_End", kDustSeconds);

    engine::Sprite* progressBar = GameSprites::fromFile("jindu.png");
    progressBar->setPosition(0.9f * W - 5.0f, 0.05f * H + 5.0f);
    addChild(progressBar, kDepthHud);
    progressLabel_ = digitLabel("j");
    // Progress starts at 0. The label is a child of the bar picture, so its position counts from
    // that picture's lower-left corner.
    progressLabel_->setTextWithSpace("0", -2.0f, QBImageLabelSpriteFileTypeImage);
    progressLabel_->setPosition(0.1f * W + 7.0f + 22.0f, 0.05f * H - 7.0f);
    progressBar->addChild(progressLabel_, 1);
}

void GameLayer::HuiChen_To_End() {
    // The timer may fire a moment before the running move has ended; stopping it first keeps two
    // moves from pulling at the same sprite.
    dustSprite_->stopAllActions();
    dustSprite_->setPosition(0.0f, 0.0f);
    dustSprite_->runAction(engine::MoveTo::create(kDustSeconds, engine::Point(W, 0.0f)));
}

// Needs the weapon table, the hero, knife and gun positions and goldLabel_ to be ready, since it
// reads or fills them without creating them.
void GameLayer::DrawHero() {
    std::vector<std::string> idle;
    for (int frame = 1; frame <= kHeroFrames; ++frame) {
        idle.push_back(numbered("zj-sqst000%d.png", frame));
    }
    heroSprite_ = GameSprites::fromFile(idle.front());
    heroSprite_->setPosition(heroPoint_);
    addChild(heroSprite_, kDepthHero);
    // Five frames of 0.5 s make an idle loop of 2.5 s that runs until the sprite's actions are
    // stopped.
    heroSprite_->runAction(engine::RepeatForever::create(
        engine::Animate::create(animationOfFiles(idle, kHeroFrameSeconds))));

    engine::Sprite* shadow = GameSprites::fromFile("yingzi.png");
    shadow->setPosition(0.91f * W, 0.37f * H);
    shadow->setOpacity(kShadowOpacity);
    addChild(shadow, kDepthShadow);

    knifeUpSprite_ = GameSprites::fromFile("daoshang0001.png");
    knifeUpSprite_->setPosition(knifeUpPoint_);
    knifeDownSprite_ = GameSprites::fromFile("daoxia0001.png");
    knifeDownSprite_->setPosition(knifeDownPoint_);
    for (engine::Sprite* knife : {knifeUpSprite_, knifeDownSprite_}) {
        // The pistol is in hand at the start, so both knife sprites wait hidden until ChangeWeapon
        // shows one.
        knife->setVisible(false);
        addChild(knife, kDepthHand);
    }

    // All guns are placed at the same gunPivot_. The anchor chooses which point of each picture
    // lies on it, and is also the point a rotation would turn around.
    const engine::Point gunAnchors[] = {{0.93f, 0.55f}, {0.86f, 0.65f}, {0.7f, 0.469f}};
    for (std::size_t gun = 0; gun < gunSprites_.size(); ++gun) {
        // Table entry 0 has no gun sprite, so gun 0 belongs to weapon 1; ChangeWeapon undoes the
        // shift with k - 1.
        gunSprites_[gun] = GameSprites::fromFile(weaponTable_.weapons[gun + 1].handFileName);
        gunSprites_[gun]->setAnchorPoint(gunAnchors[gun]);
        gunSprites_[gun]->setPosition(gunPivot_);
        gunSprites_[gun]->setVisible(gun == 0);
        addChild(gunSprites_[gun], kDepthHand);
    }

    engine::Sprite* panel = GameSprites::fromFile("hero_bottom.png");
    // The top right corner of the panel is pinned to that of the field, so the swing below turns
    // the panel around this corner: from 90 degrees to -10, then 10, and to rest at 0 after 0.5 s.
    panel->setAnchorPoint(engine::Point(1.0f, 1.0f));
    panel->setPosition(W, H);
    panel->setRotation(90.0f);
    addChild(panel, kDepthHud);
    panel->runAction(engine::Sequence::create({engine::RotateTo::create(0.2f, -10.0f),
                                               engine::RotateTo::create(0.2f, 10.0f),
                                               engine::RotateTo::create(0.1f, 0.0f)}));

    // The labels, bars and button below are children of the panel and are placed by its size, so
    // they swing in with it.
    const engine::Size p = panel->getContentSize();
    goldLabel_->setTextWithSpace(decimal(goldEarned_), 0.0f, QBImageLabelSpriteFileTypeImage);
    goldLabel_->setPosition(0.33f * p.width, 0.35f * p.height);
    panel->addChild(goldLabel_, 200);
    const engine::Point hpAt(0.5f * p.width - 14.0f, 0.5f * p.height + 15.0f);
    heroHpBar_ = progressOver("hero_HP.png", engine::ProgressTimer::Type::Bar, 100.0f);
    heroHpBar_->setPosition(hpAt);
    panel->addChild(heroHpBar_, 1);
    // Shown over the bar until the hero's first hit.
    heroHpFull_ = GameSprites::fromFile("hero_HP.png");
    // Same place and depth as the bar, but added after it, which is what draws it on top.
    heroHpFull_->setPosition(hpAt);
    panel->addChild(heroHpFull_, 1);

    // No disabled picture is given. The pointer is kept so that disablePauseButton can switch the
    // button off when play ends.
    pauseButton_ = engine::MenuItemSprite::create(GameSprites::fromFile("Pause_2.png"),
                                                  GameSprites::fromFile("Pause_1.png"), nullptr,
                                                  [this](engine::Ref*) { PauseGame_Btn(); });
    pauseButton_->setAnchorPoint(engine::Point(0.68f, 1.0f));
    pauseButton_->setPosition(0.93f * p.width, 0.94f * p.height);
    engine::Menu* menu = engine::Menu::create({pauseButton_});
    // With the menu at the origin, item positions are plain panel coordinates.
    menu->setPosition(0.0f, 0.0f);
    panel->addChild(menu, 2);
}

void GameLayer::StartAct() {
    engine::AudioEngine::getInstance().playEffect("zombie_Shout.wav");
    engine::Sprite* banner = GameSprites::fromFile("kaichang.png");
    banner->setPosition(0.5f * W, 0.5f * H);
    addChild(banner, kDepthBanner);

    // The caption, dash and numbers are children of the banner, so they leave the screen with it
    // and need no actions of their own.
    engine::Sprite* caption = GameSprites::fromFile(localisedFile("wave.png"));
    caption->setPosition(0.42f * W, 0.14f * H - 2.0f);
    banner->addChild(caption, 2);
    engine::Sprite* dash = GameSprites::fromFile("wgang.png");
    dash->setPosition(0.55f * W, 0.14f * H);
    banner->addChild(dash, 2);

    DataManage* navigation = DataManage::shareData();
    QBImageLabelSprite* chapter = digitLabel("w");
    // The stored indexes count from zero and the player's from one: chapterIndex 0 and levelIndex
    // 2 are shown as 1 and 3.
    chapter->setTextWithSpace(decimal(navigation->chapterIndex + 1), 0.0f,
                              QBImageLabelSpriteFileTypeImage);
    chapter->setPosition(0.48f * W, 0.08f * H);
    banner->addChild(chapter, 3);
    QBImageLabelSprite* level = digitLabel("w");
    level->setTextWithSpace(decimal(navigation->levelIndex + 1), -5.0f,
                            QBImageLabelSpriteFileTypeImage);
    level->setPosition(0.56f * W, 0.08f * H);
    banner->addChild(level, 3);

    // The dimming covers the whole window, side strips included.
    introDimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, kIntroDimOpacity));
    coverWindow(introDimLayer_);
    addChild(introDimLayer_, kDepthDim);

    // Stays for 2 s, then drops in 0.6 s until its centre is a full field height below the bottom
    // edge.
    banner->runAction(
        engine::Sequence::create({engine::DelayTime::create(2.0f),
                                  engine::MoveTo::create(0.6f, engine::Point(0.53f * W, -H))}));
}

// Only makes the layer transparent over one second; it stays a child and introDimLayer_ stays set.
// Without a layer the call does nothing.
void GameLayer::fadeIntroDim() {
    if (introDimLayer_) {
        introDimLayer_->runAction(engine::FadeOut::create(1.0f));
    }
}

// Kind 1 picks "BG_01.png" and every other value "NG_01.png". The banner shrinks to 0.8, swells to
// 1.2 and settles at 1.0 within 0.6 s, then fades for 3 s.
void GameLayer::Change_Scene_Cartoon(int kind) {
    engine::AudioEngine::getInstance().playEffect("zombie_Shout.wav");
    engine::Sprite* banner =
        GameSprites::fromFile(localisedFile(kind == 1 ? "BG_01.png" : "NG_01.png"));
    banner->setPosition(0.5f * W, 0.5f * H);
    banner->setScale(1.2f);
    addChild(banner, kDepthBanner);
    banner->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 0.8f), engine::ScaleTo::create(0.2f, 1.2f),
         engine::ScaleTo::create(0.2f, 1.0f), engine::FadeOut::create(3.0f)}));
}

void GameLayer::showVictoryBanner() {
    engine::Sprite* banner = GameSprites::fromFile(localisedFile("winner.png"));
    // Starts above the field, falls to the centre in 1 s, waits 2 s and leaves through the bottom
    // in 0.5 s, 3.5 s in all.
    banner->setPosition(0.5f * W, 2.0f * H);
    addChild(banner, kDepthBanner);
    engine::AudioEngine::getInstance().playBackgroundMusic("Successed.mp3", false);
    banner->runAction(
        engine::Sequence::create({engine::MoveTo::create(1.0f, engine::Point(0.5f * W, 0.5f * H)),
                                  engine::DelayTime::create(2.0f),
                                  engine::MoveTo::create(0.5f, engine::Point(0.5f * W, -H))}));
}

void GameLayer::DrawWeapon() {
    weaponBar_ = GameSprites::fromFile("weapon_bottom.png");
    weaponBar_->setAnchorPoint(engine::Point(0.0f, 1.0f));
    const float barWidth = weaponBar_->getContentSize().width;
    // The bar starts exactly its own width left of the field and slides in once its items have
    // been added.
    weaponBar_->setPosition(-barWidth, H);
    addChild(weaponBar_, kDepthForeground);

    // Drops the fraction of the width, so the item positions are based on whole units. A width of
    // 400 puts the items at x 12, 93, 192 and 270.
    const auto w = static_cast<float>(static_cast<int>(barWidth));
    // Indexed by weapon number, so it needs an entry for each of the kWeaponCount weapons.
    const engine::Point itemPositions[] = {
        {12.0f, 8.0f}, {0.2f * w + 13.0f, 8.0f}, {0.5f * w - 8.0f, 8.0f}, {0.7f * w - 10.0f, 8.0f}};
    engine::Menu* menu = engine::Menu::create();
    for (int k = 0; k < kWeaponCount; ++k) {
        const _bulletdata& weapon = weaponTable_.weapons[static_cast<std::size_t>(k)];
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            GameSprites::fromFile(weapon.imageName), GameSprites::fromFile(weapon.choiceFileName),
            GameSprites::fromFile(weapon.choiceFileName),
            [this](engine::Ref* sender) { ChangeWeapon(sender); });
        item->setAnchorPoint(engine::Point(0.0f, 0.0f));
        item->setPosition(itemPositions[k]);
        // The tag carries the weapon number to ChangeWeapon, which knows the pressed item only by
        // it.
        item->setTag(k);
        // The weapon in hand is the disabled item, lit by its "choice" picture.
        item->setEnabled(k != KZTypeWeaponPistol);
        menu->addChild(item);
        weaponButtons_[static_cast<std::size_t>(k)] = item;
    }
    menu->setPosition(0.0f, 0.0f);
    weaponBar_->addChild(menu, 1);
    weaponMenu_ = menu;
    weaponBar_->runAction(engine::MoveTo::create(0.3f, engine::Point(0.0f, H)));

    engine::MenuItemSprite* pistol = weaponButtons_[KZTypeWeaponPistol];
    engine::Sprite* unlimited = GameSprites::fromFile("UNlimit.png");
    unlimited->setPosition(0.7f * pistol->getContentSize().width, 15.0f);
    pistol->addChild(unlimited, 1);

    for (int launcher = 0; launcher < 2; ++launcher) {
        // The two weapons with a counted supply follow each other in the enumeration, starting
        // with the grenade; the same offset picks the label.
        const int k = KZTypeWeaponGrenade + launcher;
        engine::MenuItemSprite* item = weaponButtons_[static_cast<std::size_t>(k)];
        const int count = weaponTable_.weapons[static_cast<std::size_t>(k)].bulletCount;
        QBImageLabelSprite* label = ammoLabels_[static_cast<std::size_t>(launcher)];
        label->setTextWithSpace(decimal(count), -10.0f, QBImageLabelSpriteFileTypeImage);
        // A single digit sits further right than a longer number: on an item 100 wide, 9 is placed
        // at x 55 and 10 at x 40. The choice is made for the count at this moment.
        label->setPosition((count < 10 ? 0.55f : 0.4f) * item->getContentSize().width, 8.0f);
        item->addChild(label, 200);
    }

    // This order fixes the meaning of cooldownBars_: 0 is the knife, 1 the grenade and 2 the
    // rocket. The pistol has no overlay.
    const int overlaid[] = {KZTypeWeaponKnife, KZTypeWeaponGrenade, KZTypeWeaponRocket};
    for (std::size_t n = 0; n < cooldownBars_.size(); ++n) {
        engine::ProgressTimer* overlay =
            progressOver("cd.png", engine::ProgressTimer::Type::Radial, 0.0f);
        const engine::Size c = overlay->getContentSize();
        const engine::Point item =
            weaponButtons_[static_cast<std::size_t>(overlaid[n])]->getPosition();
        const float dx = overlaid[n] == KZTypeWeaponKnife ? 5.0f : 7.0f;
        // Items are anchored at their lower-left corner but the overlay at its centre, so half its
        // size is added to line the two up; the rest is fine adjustment.
        overlay->setPosition(item.x + 0.5f * c.width + dx, item.y + 0.5f * c.height + 6.0f);
        weaponBar_->addChild(overlay, 2);
        cooldownBars_[n] = overlay;
    }
}

void GameLayer::ChangeWeapon(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node counts as -1 and is turned away by the range check, which also
    // guards the array accesses below.
    const int k = button ? button->getTag() : -1;
    if (k < 0 || k >= kWeaponCount) {
        return;
    }
    static const char* const kSelectedSounds[] = {"swordLoading.mp3", "pistolloading.mp3",
                                                  "pistolloading_3.mp3", "pistolloading_4.mp3"};
    weaponTable_.ChangeWeapon(static_cast<KZTypeWeapon>(k));
    engine::AudioEngine::getInstance().playEffect(kSelectedSounds[k]);
    for (int other = 0; other < kWeaponCount; ++other) {
        // The chosen item is disabled, which lights it and stops it from being chosen twice; the
        // others become selectable again.
        weaponButtons_[static_cast<std::size_t>(other)]->setEnabled(other != k);
    }
    // Swipes reach the trail only while the knife is in hand.
    knifeTrail_->setTouchEnabled(k == KZTypeWeaponKnife);

    if (k == KZTypeWeaponKnife) {
        for (engine::Sprite* gun : gunSprites_) {
            gun->setVisible(false);
        }
        heroSprite_->setVisible(false);
        knifeUpSprite_->setVisible(true);
        knifeDownSprite_->setVisible(false);
        // A zombie marked by an earlier swipe would otherwise still count as already hit when the
        // knife is taken up again.
        for (_zombiedata& zombie : liveZombies_) {
            zombie.hitThisSwipe = false;
        }
        EnginePreferences preferences;
        // The hint helper decides from the preferences and the shared data whether the hint is
        // due.
        if (KnifeFirstUseHint::take(preferences, *DataManage::shareData())) {
            DrawKnife_First_used();
        }
        // The code below is for guns and would bring the hero's idle sprite back and hide the
        // knife.
        return;
    }
    for (std::size_t gun = 0; gun < gunSprites_.size(); ++gun) {
        // Weapon 1 shows gun 0, weapon 2 gun 1 and so on; all others are hidden.
        gunSprites_[gun]->setVisible(static_cast<int>(gun) == k - 1);
    }
    heroSprite_->setVisible(true);
    knifeUpSprite_->setVisible(false);
    knifeDownSprite_->setVisible(false);
}

void GameLayer::DrawKnife_First_used() {
    knifeHintShowing_ = true;
    std::vector<std::string> images;
    for (int frame = 1; frame <= 4; ++frame) {
        images.push_back(numbered("knife_used_%d.png", frame));
    }
    knifeHintSprite_ = GameSprites::fromFile(images.front());
    knifeHintSprite_->setAnchorPoint(engine::Point(1.0f, 0.0f));
    knifeHintSprite_->setPosition(W, 0.0f);
    addChild(knifeHintSprite_, kHintDepth);
    // Four frames of 0.25 s, played four times, last 4 s, the same as the blinking of the range
    // picture, so both vanish together.
    knifeHintSprite_->runAction(engine::Sequence::create(
        {engine::Repeat::create(engine::Animate::create(animationOfFiles(images, 0.25f)), 4),
         engine::CallFunc::create([this] { knifeHintSprite_ = nullptr; }),
         engine::RemoveSelf::create()}));

    knifeRangeSprite_ = GameSprites::fromFile("knife_range.png");
    knifeRangeSprite_->setPosition(0.7f * W, 0.42f * H);
    addChild(knifeRangeSprite_, kHintRangeDepth);
    knifeRangeSprite_->runAction(
        engine::Sequence::create({engine::Blink::create(4.0f, 4), engine::CallFunc::create([this] {
                                      knifeRangeSprite_ = nullptr;
                                      // The range picture's sequence alone ends the hint state, so
                                      // a change to its length also changes how long
                                      // knifeHintShowing_ stays true.
                                      knifeHintShowing_ = false;
                                  }),
                                  engine::RemoveSelf::create()}));
}

// Called when a level is won or lost, before the end panel is built. The menu and pause button may
// be null, but knifeTrail_ must exist.
void GameLayer::stopPlayControls() {
    if (weaponMenu_) {
        weaponMenu_->setEnabled(false);
    }
    knifeTrail_->setTouchEnabled(false);
    disablePauseButton();
}

void GameLayer::disablePauseButton() {
    if (pauseButton_) {
        pauseButton_->setEnabled(false);
    }
}
