#pragma once
// A sound backend for tests: plays nothing and records every call, in order.

#include <string>
#include <vector>

#include "Engine/IAudioBackend.h"

namespace Engine::Platform {

class RecordingAudio : public IAudioBackend {
  public:
    enum class Call { OneShot, Music, StopMusic };
    struct Entry {
        Call call = Call::OneShot;
        std::string clip;  // empty for StopMusic
        float volume = 0;
        bool loop = false;
    };

    std::vector<Entry> calls;
    bool available = true;

    bool Available() const override { return available; }
    void PlayOneShot(const std::string& clip, float volume) override;
    void PlayMusic(const std::string& clip, float volume, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return musicPlaying_; }

    // The clips of the one-shots, in order.
    std::vector<std::string> OneShotClips() const;
    void Clear() { calls.clear(); }

  private:
    bool musicPlaying_ = false;
};

}  // namespace Engine::Platform
