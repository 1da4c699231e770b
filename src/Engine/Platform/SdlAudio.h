#pragma once
// Sound through SDL2_mixer. Clips load on first use from assets/sounds/<name>.wav. Without a
// sound device the backend stays silent (one warning); a missing clip is one warning and silence.

#include <map>
#include <set>
#include <string>

#include "Engine/IAudioBackend.h"
#include "Engine/Platform/SdlHandle.h"

namespace Engine::Platform {

class SdlAudio : public IAudioBackend {
  public:
    // Volume 1 plays at this share of the mixer's full scale, so that the louder effects
    // (volume scale 1.2) still sound louder than the rest.
    static constexpr float BaseVolume = 0.8f;
    static constexpr int Channels = 16;

    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Available() const override { return open_; }
    void PlayOneShot(const std::string& clip, float volume) override;
    void PlayMusic(const std::string& clip, float volume, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;

    // The mixer volume (0..128) for a volume scale.
    static int MixerVolume(float volume);

  private:
    Mix_Chunk* Chunk(const std::string& clip);
    void WarnMissing(const std::string& clip, const std::string& why);

    bool sdlAudio_ = false;
    bool open_ = false;
    std::map<std::string, SdlHandle::Chunk> chunks_;  // null: missing or unreadable
    std::map<std::string, SdlHandle::Music> music_;
    std::set<std::string> warned_;
    Mix_Music* playingMusic_ = nullptr;
};

}  // namespace Engine::Platform
