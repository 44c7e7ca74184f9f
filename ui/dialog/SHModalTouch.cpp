/*
 * Walks up the parents until one is hidden; a null node counts as shown.
 */
#include "ui/dialog/SHModalTouch.h"

#include "engine/core/Node.h"

namespace SHUI {

bool isShownUpToRoot(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace SHUI
