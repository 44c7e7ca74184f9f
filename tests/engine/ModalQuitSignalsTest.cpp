#include <gtest/gtest.h>
#include <poll.h>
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

// SDL draws an X11 dialog in a process it forks and waits for. Here the child forks such a
// dialog process inside the guard and waits; once the child is terminated, the dialog process
// must go too, which the test sees as the end of the pipe the dialog process alone holds open.
TEST(ModalQuitSignals, TheDialogsOwnProcessEndsWithTheProgram) {
    int ready[2];
    int dialogAlive[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(dialogAlive), 0);
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGTERM, noteQuit);
        const ModalQuitSignals guard;
        const pid_t dialog = fork();
        if (dialog == 0) {
            const pid_t self = getpid();
            (void)!write(ready[1], &self, sizeof self);
            sleep(30);
            _exit(0);
        }
        close(dialogAlive[1]);
        waitpid(dialog, nullptr, 0);
        _exit(3);
    }
    close(dialogAlive[1]);
    pid_t dialog = 0;
    ASSERT_EQ(read(ready[0], &dialog, sizeof dialog), static_cast<ssize_t>(sizeof dialog));
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;

    pollfd end{dialogAlive[0], POLLIN, 0};
    char byte = 0;
    const bool ended = poll(&end, 1, 10000) == 1 && read(dialogAlive[0], &byte, 1) == 0;
    EXPECT_TRUE(ended) << "the dialog process outlived the program";
    if (!ended) {
        kill(dialog, SIGKILL);
    }
    for (int fd : {ready[0], ready[1], dialogAlive[0]}) {
        close(fd);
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
