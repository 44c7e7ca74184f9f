#pragma once

#include <vector>

namespace engine {

// Receives the Android back key (Escape on a desktop) and the menu key (F1).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

enum class KeypadKey { Back, Menu };

// Hands each key press to every registered delegate, latest registered first. Delegates may be
// added or removed while a key is being dispatched; a removed delegate is not called again.
class KeypadDispatcher {
public:
    // Not retained; whoever registers removes itself before it dies. Adding twice is one entry.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(const KeypadDelegate* delegate) const;
    // True when some delegate received the key.
    bool dispatchKey(KeypadKey key);

private:
    std::vector<KeypadDelegate*> delegates_;
};

}  // namespace engine
