// The layer's touches, handed to the fight in layer points.

#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "engine/core/Touch.h"

void GameLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!combat_ || touches.empty()) {
        return;
    }
    // Only the first touch of the event reaches the fight; other fingers reported with it are
    // dropped.
    combat_->touchBegan(convertToNodeSpace(touches.front()->getLocation()));
}

void GameLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!combat_ || touches.empty()) {
        return;
    }
    // Both ends of the step go through the same conversion, so the fight gets them in one
    // coordinate space.
    const engine::Touch* touch = touches.front();
    combat_->touchMoved(convertToNodeSpace(touch->getLocation()),
                        convertToNodeSpace(touch->getPreviousLocation()));
}

void GameLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (combat_ && !touches.empty()) {
        combat_->touchEnded();
    }
}

// A touch the system takes away ends the stroke just as a lifted finger does.
void GameLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    onTouchesEnded(touches);
}
