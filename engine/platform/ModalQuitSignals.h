#pragma once

#include <pthread.h>

#include <csignal>

namespace engine {

// While alive, SIGINT and SIGTERM end the program at once, as their default action does. A
// native modal dialog runs its own event loop, and the handler SDL installs for these signals
// only queues a quit event that nobody reads until the dialog closes; a desktop program must
// still quit when asked. On X11, SDL draws the dialog in a process it forks; a process forked by
// the guarding thread while the guard lives is ended with the program, so no dialog is left on
// screen with nobody behind it. The handlers that were there come back when the guard goes.
class ModalQuitSignals {
public:
    ModalQuitSignals();
    ~ModalQuitSignals();
    ModalQuitSignals(const ModalQuitSignals&) = delete;
    ModalQuitSignals& operator=(const ModalQuitSignals&) = delete;

private:
    struct sigaction interrupt_ {};
    struct sigaction terminate_ {};
    bool outerGuard_ = false;
    pthread_t outerThread_{};
};

}  // namespace engine
