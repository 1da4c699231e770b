#pragma once
#include <string>

#include "Engine/Component.h"

namespace Engine {

// An audio player: Play/Stop of its clip (a looping source plays on the music channel), and
// overlapping one-shots at a volume scale.
class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1;
    bool loop = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
};

}  // namespace Engine
