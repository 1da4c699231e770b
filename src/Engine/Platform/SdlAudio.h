#pragma once
// Sound through SDL2_mixer. Clips load on first use from assets/sounds/<name>.wav. Without a
// sound device the backend stays silent (one warning); a missing clip is one warning and silence.
//
// An open device wakes its mixing thread for every buffer, sound or not, so the device is closed
// once nothing has played for a while (no music, no one-shot) and opened again when a sound is
// asked for. Opening and closing happen on a thread of the backend's own: a sound asked for
// meanwhile waits there for the device (a few milliseconds), never the frame that asked.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Engine/IAudioBackend.h"
#include "Engine/Platform/SdlHandle.h"

namespace Engine::Platform {

class SdlAudio : public IAudioBackend {
  public:
    // Volume 1 plays at this share of the mixer's full scale, so that the louder effects
    // (volume scale 1.2) still sound louder than the rest.
    static constexpr float BaseVolume = 0.8f;
    static constexpr int Channels = 16;
    // How long the device stays open after the last sound ended: taps in a row reuse it.
    static constexpr std::chrono::milliseconds KeepOpen{1000};

    // `keepOpen`: how long the device stays open after the last sound (tests shorten it).
    explicit SdlAudio(std::chrono::milliseconds keepOpen = KeepOpen);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Available() const override { return available_; }
    void PlayOneShot(const std::string& clip, float volume) override;
    void PlayMusic(const std::string& clip, float volume, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;

    // Whether the device is open now (its mixing thread running).
    bool DeviceOpen() const;
    // How many times the device was opened, the first included.
    int Openings() const;

    // The mixer volume (0..128) for a volume scale.
    static int MixerVolume(float volume);

  private:
    enum class Device { Closed, Opening, Open, Closing };
    struct Asked {
        std::string clip;
        float volume = 1;
        bool music = false;
        bool loop = false;
    };
    using Clock = std::chrono::steady_clock;

    bool OpenMixer();
    // What follows needs the lock held and the device open.
    Mix_Chunk* Chunk(const std::string& clip);
    void Play(const Asked& asked);
    void PlayNow(const std::string& clip, float volume);
    void PlayMusicNow(const std::string& clip, float volume, bool loop);
    // Something plays (music, a channel) and keeps the device open.
    bool Busy() const;
    void Ask(Asked asked);
    // Noted under the lock (the keeper may be the one to find it), logged by FlushWarnings.
    void WarnMissing(const std::string& clip, const std::string& why);
    void FlushWarnings();
    // The thread that opens the device when a sound is asked for and closes it at rest.
    void Keeper();

    std::chrono::milliseconds keepOpen_;
    bool sdlAudio_ = false;
    bool available_ = false;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Device device_ = Device::Closed;
    std::vector<Asked> asked_;  // waiting for the device to open
    Clock::time_point closeAt_ = Clock::time_point::max();
    bool musicWanted_ = false;
    bool stopping_ = false;
    int openings_ = 0;
    std::map<std::string, SdlHandle::Chunk> chunks_;  // null: missing or unreadable
    std::map<std::string, SdlHandle::Music> music_;
    std::set<std::string> warned_;
    std::vector<std::string> warnings_;  // not logged yet
    Mix_Music* playingMusic_ = nullptr;
    std::thread keeper_;
};

}  // namespace Engine::Platform
