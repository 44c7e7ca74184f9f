#include "engine/core/MessageBox.h"

#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Without a window the log is where the box is seen; every box is logged in any case, so a
// back end only has to show it.
class HeadlessMessageBoxBackend : public MessageBoxBackend {
public:
    void show(const std::string&, const std::string&) override {}
};

struct MessageBoxState {
    // Recursive, because a back end that fails may itself report an assert.
    std::recursive_mutex mutex;
    std::unique_ptr<MessageBoxBackend> backend = std::make_unique<HeadlessMessageBoxBackend>();
    std::vector<MessageBoxEntry> journal;
};

MessageBoxState& state() {
    static MessageBoxState instance;
    return instance;
}

}  // namespace

void MessageBox::setBackend(std::unique_ptr<MessageBoxBackend> backend) {
    MessageBoxState& shared = state();
    std::lock_guard<std::recursive_mutex> lock(shared.mutex);
    shared.backend = backend ? std::move(backend) : std::make_unique<HeadlessMessageBoxBackend>();
}

std::vector<MessageBoxEntry> MessageBox::journal() {
    MessageBoxState& shared = state();
    std::lock_guard<std::recursive_mutex> lock(shared.mutex);
    return shared.journal;
}

void MessageBox::clearJournal() {
    MessageBoxState& shared = state();
    std::lock_guard<std::recursive_mutex> lock(shared.mutex);
    shared.journal.clear();
}

void showMessageBox(const std::string& message, const std::string& title) {
    MessageBoxState& shared = state();
    // Held across show() too: a native box blocks, and two boxes at once would stack anyway.
    std::lock_guard<std::recursive_mutex> lock(shared.mutex);
    shared.journal.push_back(MessageBoxEntry{message, title});
    logInfo("message box \"" + title + "\": " + message);
    shared.backend->show(message, title);
}

}  // namespace engine
