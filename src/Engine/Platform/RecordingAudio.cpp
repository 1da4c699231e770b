/*
 * Logs playback calls in order and tracks whether music was started and not yet stopped.
 */
#include "Engine/Platform/RecordingAudio.h"

namespace Engine::Platform {

void RecordingAudio::PlayOneShot(const std::string& clip, float volume) {
    calls.push_back({Call::OneShot, clip, volume, false});
}

// Nothing is really played, so even music without `loop` counts as playing until StopMusic.
void RecordingAudio::PlayMusic(const std::string& clip, float volume, bool loop) {
    calls.push_back({Call::Music, clip, volume, loop});
    musicPlaying_ = true;
}

void RecordingAudio::StopMusic() {
    calls.push_back({Call::StopMusic, "", 0, false});
    musicPlaying_ = false;
}

std::vector<std::string> RecordingAudio::OneShotClips() const {
    std::vector<std::string> clips;
    for (const Entry& entry : calls) {
        if (entry.call == Call::OneShot) clips.push_back(entry.clip);
    }
    return clips;
}

}  // namespace Engine::Platform
