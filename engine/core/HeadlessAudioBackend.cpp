/*
 * Tracks music state in two flags: pausing clears only playing_, so resuming restores a loaded
 * track but does nothing after a stop.
 */
#include "engine/core/HeadlessAudioBackend.h"

namespace engine {

void HeadlessAudioBackend::playBackgroundMusic(const std::string& file, bool /*loop*/) {
    hasTrack_ = !file.empty();
    playing_ = hasTrack_;
}

void HeadlessAudioBackend::stopBackgroundMusic() {
    hasTrack_ = false;
    playing_ = false;
}

void HeadlessAudioBackend::pauseBackgroundMusic() {
    playing_ = false;
}

void HeadlessAudioBackend::resumeBackgroundMusic() {
    playing_ = hasTrack_;
}

}  // namespace engine
