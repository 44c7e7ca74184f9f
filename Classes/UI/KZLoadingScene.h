#pragma once

#include <cstddef>

#include "engine/base/RefPtr.h"
#include "engine/ui/LabelTTF.h"
#include "ui/dialog/KZDialogDelegate.h"
#include "ui/widget/SHKeyPadScence.h"

namespace engine {
class LabelTTF;
class Ref;
class Scene;
}  // namespace engine
class BKDataRcvLogin;

// The first scene: the background with a turning spinner while the game logs in to its
// server and preloads every sound, then the lobby — or, when the server offers a new version,
// the update alert first (a mandatory update never lets the player past it). The sounds load
// one a frame while the login runs, and the percentage shown is how many of them are in.
class KZLoadingScene : public SHKeyPadScence, public KZDialogDelegate {
public:
    static constexpr const char* kLoggedInNotification = "NOTIFICATION_LOGGED_IN";
    static constexpr float kSpinnerStepSeconds = 0.3f;

    static engine::Scene* scene();
    static KZLoadingScene* create();
    ~KZLoadingScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void login();
    void registerLoggedInNotification();
    void unRegisterLoggedInNotification();
    void didReceiveLoggedInNotification(engine::Ref* record);
    // Every sound that is not loaded yet, at once.
    void preloadResources();
    void popNeedUpdateDlg();
    void popForceUpdateDlg();
    void dialogWillCloseWithButton(KZDialog* dialog, int button) override;

    // The music and effects of the game, in the order they load.
    static std::size_t soundCount();
    static const char* soundAt(std::size_t index);
    std::size_t getPreloaded() const { return preloaded_; }
    engine::LabelTTF* getProgressLabel() const { return progressLabel_.get(); }

private:
    void preloadNext(float seconds);
    void preloadOne();
    void showProgress();
    void gotoLobby();

    std::size_t preloaded_ = 0;
    bool updateForced_ = false;
    // Shown by the scene beside the caption; held so the layer works alone too.
    engine::RefPtr<engine::LabelTTF> progressLabel_;
};
