#pragma once

#include "ui/dialog/SHDialogBase.h"

namespace engine {
class MenuItemToggle;
class Ref;
}  // namespace engine

// The settings panel: sound effects and music on or off, the game's name and version, and a
// contact button that opens the mail composer with a ready subject. Every toggle is stored and
// flushed at once, so nothing is saved on closing.
class KZSettingDlg : public SHUI::SHDialogBase {
public:
    static KZSettingDlg* create();
    bool init() override;

    void ClickMusic(engine::Ref* sender);
    void ClickSound(engine::Ref* sender);
    void ONContact(engine::Ref* sender);
    void ONclose(engine::Ref* sender);
    void ONSound(engine::Ref* /*sender*/) {}
    void ONMusic(engine::Ref* /*sender*/) {}

    bool isSoundOn() const { return soundOn_; }
    bool isMusicOn() const { return musicOn_; }
    engine::MenuItemToggle* getMusicToggle() const { return musicToggle_; }
    engine::MenuItemToggle* getSoundToggle() const { return soundToggle_; }

    // The mail subject: the game's name, "Android", the version, a space and the suggestion
    // word, with nothing else between them.
    static std::string contactSubject();

private:
    using SHUI::SHDialogBase::initWithColor;

    bool soundOn_ = true;
    bool musicOn_ = true;
    engine::MenuItemToggle* musicToggle_ = nullptr;
    engine::MenuItemToggle* soundToggle_ = nullptr;
};
