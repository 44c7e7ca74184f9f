/*
 * Shows two audio switches, the version and a contact button, keeping each switch in UserDefault
 * and in the audio engine's volume. init() reads the stored switches into soundOn_ and musicOn_
 * and sets the toggles to match; from then on a tap flips the flag, the stored value and the
 * volume together. The click handlers decide by those flags and not by the toggle's index, so the
 * flags and the toggles must start out equal.
 */
#include "Classes/UI/KZSettingDlg.h"

#include "Classes/UI/KZScreenParts.h"
#include "bridge/DDApplication.h"
#include "bridge/DDSharers.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Sprite.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "support/layout/SHPlatform.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

// A toggle of two states, 0 off and 1 on, each one localised picture for both looks.
engine::MenuItemToggle* onOffToggle(engine::MenuItem::Callback callback) {
    const std::string off = KZScreenParts::localised("off.png");
    const std::string on = KZScreenParts::localised("on.png");
    // The two items get empty callbacks because the toggle's own callback reports the tap.
    engine::MenuItemSprite* offItem = KZScreenParts::button(off, off, {});
    engine::MenuItemSprite* onItem = KZScreenParts::button(on, on, {});
    if (!offItem || !onItem) {
        return nullptr;
    }
    return engine::MenuItemToggle::create(std::move(callback), {offItem, onItem});
}

// Reads a switch, selects its state, and writes an "on" back as the start-up does.
bool readSwitch(const char* key, engine::MenuItemToggle* toggle) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    // A switch never stored counts as on.
    const bool on = preferences->getBoolForKey(key, true);
    toggle->setSelectedIndex(on ? 1 : 0);
    // An "off" needs no write: the default is true, so false can only have come from the store.
    if (on) {
        preferences->setBoolForKey(key, true);
    }
    return on;
}

void storeSwitch(const char* key, bool on) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setBoolForKey(key, on);
    // Flushed at once, so the choice is kept even if the app ends before anything else saves the
    // preferences.
    preferences->flush();
}

}  // namespace

KZSettingDlg* KZSettingDlg::create() {
    return engine::createAutoreleased<KZSettingDlg>();
}

std::string KZSettingDlg::contactSubject() {
    const SHLanguages* languages = SHLanguages::curLanguages();
    // With no translation and version 1.2 this gives "GravelurkAndroid1.2 suggestion"; the only
    // space is the one added before the last word.
    return languages->valueForString("Gravelurk") + "Android" + DDApplication::getAppVersion() +
           " " + languages->valueForString("suggestion");
}

bool KZSettingDlg::init() {
    if (!SHUI::SHDialogBase::init()) {
        return false;
    }
    const SHPlatform* platform = SHPlatform::sharedPlatform();
    const engine::Size design = platform->getDeviceSize();
    engine::Sprite* panel = SHSpriteFile::create(KZScreenParts::localised("setbar.png"));
    engine::Sprite* title = SHSpriteFile::create(KZScreenParts::localised("setting.png"));
    engine::MenuItemSprite* close =
        KZScreenParts::button("x1.png", "x2.png", [this](engine::Ref* sender) { ONclose(sender); });
    engine::MenuItemSprite* contact = KZScreenParts::localisedButton(
        "contactus.png", "contactus1.png", [this](engine::Ref* sender) { ONContact(sender); });
    musicToggle_ = onOffToggle([this](engine::Ref* sender) { ClickMusic(sender); });
    soundToggle_ = onOffToggle([this](engine::Ref* sender) { ClickSound(sender); });
    // Every part is checked before the first is attached or positioned, so the code below can use
    // all of them without further tests.
    if (!panel || !title || !close || !contact || !musicToggle_ || !soundToggle_) {
        return false;
    }
    panel->setPosition(design.width / 2.0f, design.height / 2.0f);
    addChild(panel);
    setPanel(panel);
    const float w = panel->getContentSize().width;
    const float h = panel->getContentSize().height;
    // Title, contact button, toggles and version are placed by their distance from the panel's
    // centre, with the distances passed through getUIValue().
    title->setPosition(w / 2.0f, h / 2.0f + platform->getUIValue(93.0f));
    panel->addChild(title);
    // Anchored at its top right corner, the button overhangs the panel's corner by the same amount
    // both ways.
    close->setAnchorPoint({1.0f, 1.0f});
    close->setPosition(w + platform->getUIValue(10.0f), h + platform->getUIValue(10.0f));
    contact->setPosition(w / 2.0f, h / 2.0f - platform->getUIValue(65.0f));
    musicToggle_->setPosition(w / 2.0f, h / 2.0f + platform->getUIValue(36.0f));
    soundToggle_->setPosition(w / 2.0f, h / 2.0f - platform->getUIValue(20.0f));

    // Only the flags and the toggles are set here; the volumes are left as they are until a switch
    // is tapped.
    soundOn_ = readSwitch(SHStoredKeys::kSettingSound, soundToggle_);
    musicOn_ = readSwitch(SHStoredKeys::kSettingMusic, musicToggle_);
    // The menu sits at the panel's origin, so the positions given above hold as panel coordinates.
    panel->addChild(KZScreenParts::menuAtOrigin({contact, close, musicToggle_, soundToggle_}));

    const std::string version = SHLanguages::curLanguages()->valueForString("Gravelurk") + " " +
                                DDApplication::getAppVersion();
    engine::LabelTTF* label = engine::LabelTTF::create(version, "Font_Helvetica_Bold", 13.0f);
    label->setColor({255, 255, 255});
    label->setPosition(w / 2.0f, h / 2.0f - platform->getUIValue(99.0f));
    panel->addChild(label);
    return true;
}

void KZSettingDlg::ClickSound(engine::Ref* /*sender*/) {
    // The old state is kept because everything below is derived from it: if sound was on, false is
    // stored and the effects volume becomes 0.
    const bool was = soundOn_;
    storeSwitch(SHStoredKeys::kSettingSound, !was);
    engine::AudioEngine::getInstance().setEffectsVolume(was ? 0.0f : 1.0f);
    soundOn_ = !was;
    // Played after the volume changed: switching off clicks silently, switching on audibly.
    KZScreenParts::playClick();
}

void KZSettingDlg::ClickMusic(engine::Ref* /*sender*/) {
    const bool was = musicOn_;
    // Only the music volume changes, so the music goes silent without being stopped and can be
    // heard again when switched back on.
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(was ? 0.0f : 1.0f);
    storeSwitch(SHStoredKeys::kSettingMusic, !was);
    musicOn_ = !was;
    // The click is a sound effect, so whether it is heard depends on the sound switch and not on
    // this one.
    KZScreenParts::playClick();
}

void KZSettingDlg::ONContact(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    // Held in a local so that the pointer from c_str() stays valid during the call.
    const std::string subject = contactSubject();
    DDSharers::shareByEmailWithFile(nullptr, subject.c_str(), "");
    close();
}

void KZSettingDlg::ONclose(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    close();
}
