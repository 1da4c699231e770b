#pragma once
#include <string>

namespace Engine {

// Sound output. Clips are named after files assets/sounds/<name>.wav; a missing clip is reported
// once and stays silent. Without a sound device the backend is silent.
class IAudioBackend {
  public:
    virtual ~IAudioBackend() = default;
    virtual bool Available() const = 0;
    virtual void PlayOneShot(const std::string& clip, float volume) = 0;
    virtual void PlayMusic(const std::string& clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
};

}  // namespace Engine
