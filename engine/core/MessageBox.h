#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where message boxes appear: a native dialog on a desktop, nowhere in a headless run.
class MessageBoxBackend {
public:
    virtual ~MessageBoxBackend() = default;
    // Blocks until the player dismisses the box, as a native dialog does.
    virtual void show(const std::string& message, const std::string& title) = 0;
};

struct MessageBoxEntry {
    std::string message;
    std::string title;
    bool operator==(const MessageBoxEntry&) const = default;
};

// Every box shown is also logged (once, whatever the back end) and kept in a journal, so that
// tests read what the player would have seen. Safe to call from any thread.
class MessageBox {
public:
    // Null restores the headless back end, which shows nothing beyond the log line.
    static void setBackend(std::unique_ptr<MessageBoxBackend> backend);
    static std::vector<MessageBoxEntry> journal();
    static void clearJournal();
};

void showMessageBox(const std::string& message, const std::string& title);

}  // namespace engine
