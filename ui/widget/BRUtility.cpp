/*
 * Gathers static helpers that build a dialog, a waiting view or a glyph label and hand it to its
 * owner: the dialog queue, the running scene or the caller. showActivity and hideActivity are
 * linked only by kActivityTag, as no pointer to the view is kept.
 */
#include "ui/widget/BRUtility.h"

#include "engine/core/Director.h"
#include "ui/dialog/KZDialog.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/widget/SHActivityView.h"

namespace {

// Maps each character "0" to "9" to its picture, so "7" draws z7.png; the two font methods add
// their own signs to it.
QBImageLabelSprite* digits() {
    QBImageLabelSprite* label = QBImageLabelSprite::node();
    for (int d = 0; d <= 9; ++d) {
        label->mapTextWithImageName(std::to_string(d), "z" + std::to_string(d) + ".png");
    }
    return label;
}

}  // namespace

void BRUtility::alert(const char* title, const std::string& message, unsigned buttons,
                      KZDialogDelegate* delegate) {
    SHUI::SHDialogQueue::shareQueue()->insertDialog(
        KZDialog::create(title, message, buttons, delegate), 0);
}

void BRUtility::showActivity(bool modal, const std::string& text, bool visible) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    SHActivityView* view = SHActivityView::create(modal, text);
    if (!scene || !view) {
        return;
    }
    if (!visible) {
        view->setOpacity(0);
    }
    scene->addChild(view, kActivityZOrder, kActivityTag);
}

void BRUtility::hideActivity() {
    // Looks in the scene running now, so a view put on an earlier scene is not reached.
    if (engine::Scene* scene = engine::Director::getInstance().getRunningScene()) {
        scene->removeChildByTag(kActivityTag, true);
    }
}

QBImageLabelSprite* BRUtility::font_level() {
    QBImageLabelSprite* label = digits();
    label->mapTextWithImageName("L", "l.png");
    label->mapTextWithImageName("V", "v.png");
    label->mapTextWithImageName("-", "gang.png");
    return label;
}

QBImageLabelSprite* BRUtility::font_Coin() {
    QBImageLabelSprite* label = digits();
    label->mapTextWithImageName("$", "qian.png");
    return label;
}
