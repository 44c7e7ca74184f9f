/*
 * Runs two jobs side by side, a sound preload that takes one step a frame and the server login,
 * and leaves the scene when the login notification arrives. Both the frame job and the final
 * catch-up advance the same index, preloaded_, so no sound is loaded twice. The notification
 * finishes the remaining sounds at once, then leads to the lobby directly or by way of an update
 * alert whose button decides. The login observer has to be in place before the login starts.
 */
#include "Classes/UI/KZLoadingScene.h"

#include "Classes/UI/KZLobbyScene.h"
#include "bridge/DDApplication.h"
#include "bridge/DDSharers.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "server/BKDataShare.h"
#include "server/data/BKDataRcvLogin.h"
#include "support/layout/SHPlatform.h"
#include "support/layout/SHUtility.h"
#include "support/locale/SHLanguages.h"
#include "ui/dialog/KZDialog.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHBgLayer.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

const char* const kPreloadKey = "KZLoadingScene::preloadNext";

// The background music first, then the effects.
constexpr const char* kSounds[] = {
    "GameBGMusic_1.mp3", "passLayer_btn.wav",  "ALL_Btn.wav",      "coins.wav",
    "rocketexplode.wav", "rocketlauch.wav",    "Successed.mp3",    "Fail.mp3",
    "boss_come.mp3",     "boss_dead.mp3",      "hit.wav",          "miss.wav",
    "zombie_attack.wav", "boss_attack.wav",    "zombie_Shout.wav", "zombie_bomb.wav",
    "zombie_dead.wav",   "zombie_Spit.wav",    "sword1.mp3",       "sword2.mp3",
    "swordLoading.mp3",  "will_dead_heart.mp3"};

std::string text(const char* key) {
    return SHLanguages::curLanguages()->valueForString(key);
}

}  // namespace

engine::Scene* KZLoadingScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SHUI::SHBgLayer* background = SHUI::SHBgLayer::create("bg.png")) {
        scene->addChild(background);
    }
    const engine::Size window = engine::Director::getInstance().getWinSize();
    engine::Sprite* spinner = SHSpriteFile::create("ldicon.png");
    if (spinner) {
        const engine::Size icon = spinner->getContentSize();
        spinner->setPosition(window.width - icon.width / 2.0f, icon.height / 2.0f);
        // The turn itself takes no time, so the icon jumps a quarter turn after each 0.3 second
        // wait and is back upright after four steps, 1.2 seconds.
        spinner->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::DelayTime::create(kSpinnerStepSeconds),
                                      engine::RotateBy::create(0.0f, 90.0f)})));
        scene->addChild(spinner);
        if (engine::Sprite* caption =
                SHSpriteFile::create(SHLanguages::curLanguages()->valueForFile("ld.png"))) {
            caption->setAnchorPoint({1.0f, 0.5f});
            // Anchored at its right edge, the caption ends where the spinner's left edge begins.
            caption->setPosition(spinner->getPositionX() - icon.width / 2.0f,
                                 spinner->getPositionY());
            scene->addChild(caption);
        }
    }
    KZLoadingScene* layer = create();
    if (!layer) {
        return scene;
    }
    // Above the caption, at the window's edge whatever its shape.
    engine::LabelTTF* progress = layer->getProgressLabel();
    progress->setAnchorPoint({1.0f, 0.0f});
    progress->setPosition(window.width - 8.0f, spinner ? spinner->getContentSize().height : 34.0f);
    // Goes to the scene and not into the layer, because init scales the layer and this position is
    // in window coordinates.
    scene->addChild(progress);
    scene->addChild(layer);
    return scene;
}

KZLoadingScene* KZLoadingScene::create() {
    return engine::createAutoreleased<KZLoadingScene>();
}

KZLoadingScene::~KZLoadingScene() {
    // The observer's callback captures this, so it must not outlive the layer.
    unRegisterLoggedInNotification();
}

std::size_t KZLoadingScene::soundCount() {
    return std::size(kSounds);
}

const char* KZLoadingScene::soundAt(std::size_t index) {
    // Null past the end is how preloadOne learns that nothing is left.
    return index < soundCount() ? kSounds[index] : nullptr;
}

bool KZLoadingScene::init() {
    if (!SHKeyPadScence::init()) {
        return false;
    }
    SHSupports::SHUtility::scaleLayerToCenter(this, SHPlatform::sharedPlatform()->getDeviceSize());
    progressLabel_ = engine::LabelTTF::create("0%", "Helvetica-Bold", 14.0f);
    return true;
}

void KZLoadingScene::onEnter() {
    SHKeyPadScence::onEnter();
    schedule([this](float seconds) { preloadNext(seconds); }, kPreloadKey);
    login();
}

void KZLoadingScene::keyBackClicked() {
    DDSharers::showExitConfirmDlg();
}

void KZLoadingScene::login() {
    // Registered first, or an answer posted while login() is still running would be missed and the
    // scene would never move on.
    registerLoggedInNotification();
    BKDataShare::shareData()->login();
}

void KZLoadingScene::registerLoggedInNotification() {
    engine::NotificationCenter::getInstance().addObserver(
        this, kLoggedInNotification,
        [this](engine::Ref* record) { didReceiveLoggedInNotification(record); });
}

void KZLoadingScene::unRegisterLoggedInNotification() {
    engine::NotificationCenter::getInstance().removeObserver(this, kLoggedInNotification);
}

void KZLoadingScene::preloadOne() {
    const char* sound = soundAt(preloaded_);
    if (!sound) {
        return;
    }
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Only index 0 is loaded as music, so the music has to stay first in kSounds.
    if (preloaded_ == 0) {
        audio.preloadBackgroundMusic(sound);
    } else {
        audio.preloadEffect(sound);
    }
    ++preloaded_;
}

void KZLoadingScene::preloadNext(float /*seconds*/) {
    preloadOne();
    showProgress();
    // The index grows by one at a time and stops at the count, so equality is enough to end the
    // frame job.
    if (preloaded_ == soundCount()) {
        unschedule(kPreloadKey);
    }
}

void KZLoadingScene::preloadResources() {
    // Ends because each call below the count advances preloaded_ by one.
    while (preloaded_ < soundCount()) {
        preloadOne();
    }
    unschedule(kPreloadKey);
    showProgress();
}

void KZLoadingScene::showProgress() {
    // Multiplied before dividing, since the integer quotient alone would stay 0 until the end.
    // With 22 sounds, 1 loaded shows 4% and 11 show 50%.
    progressLabel_->setString(std::to_string(100 * preloaded_ / soundCount()) + "%");
}

void KZLoadingScene::didReceiveLoggedInNotification(engine::Ref* record) {
    // Removed before anything else, so a second login notification cannot open another alert or
    // replace the scene again.
    unRegisterLoggedInNotification();
    preloadResources();
    const auto* login = dynamic_cast<const BKDataRcvLogin*>(record);
    // A record of another type, a null one or a status other than 1 skips the alert, so a failed
    // login still reaches the lobby.
    if (login && login->status == 1 && login->appVersion.needUpdate) {
        updateForced_ = login->appVersion.forceUpdate;
        if (updateForced_) {
            popForceUpdateDlg();
        } else {
            popNeedUpdateDlg();
        }
        return;
    }
    gotoLobby();
}

void KZLoadingScene::popNeedUpdateDlg() {
    BRUtility::alert(text("Update").c_str(), text("The new version is released, please update!"),
                     KZDialog::kButtonOK | KZDialog::kButtonCancel, this);
}

void KZLoadingScene::popForceUpdateDlg() {
    BRUtility::alert(text("Update").c_str(), text("The new version is released, please update!"),
                     KZDialog::kButtonOK, this);
}

void KZLoadingScene::dialogWillCloseWithButton(KZDialog* /*dialog*/, int button) {
    if (button == KZDialog::kClickedOK) {
        DDApplication::openURL(
            BKDataShare::shareData()->getLoginData().appVersion.downloadURL.c_str(), false);
        // The alert comes back after the download page is opened, so a player who returns without
        // updating meets it again. For an optional update, OK opens the page and goes on to the
        // lobby, as Cancel does without the page.
        if (updateForced_) {
            popForceUpdateDlg();
            return;
        }
    }
    gotoLobby();
}

void KZLoadingScene::gotoLobby() {
    // If the lobby cannot be built, the loading scene stays on screen.
    if (engine::Scene* lobby = KZLobbyScene::scene()) {
        engine::Director::getInstance().replaceScene(lobby);
    }
}
