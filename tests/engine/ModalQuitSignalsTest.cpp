#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/platform/ModalQuitSignals.h"

namespace engine {
namespace {

volatile std::sig_atomic_t queuedQuit = 0;

// What SDL's own handler amounts to: the signal is noted for an event loop to read later.
void noteQuit(int) {
    queuedQuit = 1;
}

// A child stands for the program inside a native dialog: it has SDL-like handlers, enters the
// guard, says so down the pipe and blocks. Its fate is what the signal did to it.
int fateOfChildSignalledInsideTheGuard(int signal) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGINT, noteQuit);
        std::signal(SIGTERM, noteQuit);
        const ModalQuitSignals guard;
        const char byte = 1;
        (void)!write(ready[1], &byte, 1);
        for (int second = 0; second < 30 && !queuedQuit; ++second) {
            sleep(1);
        }
        _exit(queuedQuit ? 3 : 4);
    }
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    kill(child, signal);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return status;
}

TEST(ModalQuitSignals, TerminateAndInterruptEndTheProgramWhileADialogIsUp) {
    for (int signal : {SIGTERM, SIGINT}) {
        const int status = fateOfChildSignalledInsideTheGuard(signal);
        ASSERT_TRUE(WIFSIGNALED(status)) << signal << " left the child running, status " << status;
        EXPECT_EQ(WTERMSIG(status), signal);
    }
}

TEST(ModalQuitSignals, TheEarlierHandlersComeBackAfterTheDialog) {
    const auto previous = std::signal(SIGTERM, noteQuit);
    queuedQuit = 0;
    { const ModalQuitSignals guard; }
    std::raise(SIGTERM);
    EXPECT_EQ(queuedQuit, 1);
    std::signal(SIGTERM, previous);
}

}  // namespace
}  // namespace engine
