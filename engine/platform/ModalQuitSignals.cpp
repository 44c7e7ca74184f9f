#include "engine/platform/ModalQuitSignals.h"

namespace engine {

ModalQuitSignals::ModalQuitSignals() {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGINT, &byDefault, &interrupt_);
    sigaction(SIGTERM, &byDefault, &terminate_);
}

ModalQuitSignals::~ModalQuitSignals() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGTERM, &terminate_, nullptr);
}

}  // namespace engine
