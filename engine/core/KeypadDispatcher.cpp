#include "engine/core/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (delegate && !hasDelegate(delegate)) {
        delegates_.push_back(delegate);
    }
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    std::erase(delegates_, delegate);
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    return std::find(delegates_.begin(), delegates_.end(), delegate) != delegates_.end();
}

bool KeypadDispatcher::dispatchKey(KeypadKey key) {
    // Walks a copy, so that delegates added by a callback wait for the next key, and asks the
    // live list before each call, so that a delegate removed by a callback is skipped.
    const std::vector<KeypadDelegate*> snapshot = delegates_;
    bool received = false;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        KeypadDelegate* delegate = *it;
        if (!hasDelegate(delegate)) {
            continue;
        }
        received = true;
        switch (key) {
            case KeypadKey::Back:
                delegate->keyBackClicked();
                break;
            case KeypadKey::Menu:
                delegate->keyMenuClicked();
                break;
        }
    }
    return received;
}

}  // namespace engine
