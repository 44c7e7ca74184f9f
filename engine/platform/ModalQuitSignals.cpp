#include "engine/platform/ModalQuitSignals.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace engine {
namespace {

// Which thread of which process holds a guard; read in forked children, so plain values set
// before the fork.
std::atomic<bool> guarding{false};
pthread_t guardingThread{};
pid_t guardingProcess = 0;

// Runs in every child right after fork(). A child of the guarding thread is the dialog's: it is
// killed when that thread goes, and a program that ended before this line leaves it nothing to
// show.
void endWithTheDialogThread() {
    if (!guarding.load() || !pthread_equal(pthread_self(), guardingThread)) {
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != guardingProcess) {
        _exit(1);
    }
}

}  // namespace

ModalQuitSignals::ModalQuitSignals() {
    static std::once_flag registered;
    std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, endWithTheDialogThread); });
    outerGuard_ = guarding.load();
    outerThread_ = guardingThread;
    guardingThread = pthread_self();
    guardingProcess = getpid();
    guarding.store(true);

    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGINT, &byDefault, &interrupt_);
    sigaction(SIGTERM, &byDefault, &terminate_);
}

ModalQuitSignals::~ModalQuitSignals() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGTERM, &terminate_, nullptr);
    guarding.store(false);
    guardingThread = outerThread_;
    guarding.store(outerGuard_);
}

}  // namespace engine
