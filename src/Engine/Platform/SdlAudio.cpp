#include "Engine/Platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "Engine/Assets.h"
#include "Engine/Log.h"

namespace Engine::Platform {

namespace {
std::string ClipPath(const std::string& clip) {
#ifdef __EMSCRIPTEN__
    // The page ships its sounds compressed (Vorbis, decoded by SDL2_mixer's stb_vorbis).
    return "sounds/" + clip + ".ogg";
#else
    return "sounds/" + clip + ".wav";
#endif
}
constexpr int Rate = 44100;
}  // namespace

SdlAudio::SdlAudio(std::chrono::milliseconds keepOpen) : keepOpen_(keepOpen) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound device, playing silently: ") + SDL_GetError());
        return;
    }
    sdlAudio_ = true;
    // Opening a device that is not there makes ALSA print its own errors on stderr; the list of
    // output devices costs nothing and says so first. -1: the driver cannot list them, so try.
    if (SDL_GetNumAudioDevices(0) == 0) {
        Log::Warning(std::string("no sound device, playing silently (") +
                     SDL_GetCurrentAudioDriver() + " has no output)");
        return;
    }
    // Opened once to know there is a device; it closes when it has been idle for a while.
    if (!OpenMixer()) {
        Log::Warning(std::string("no sound device, playing silently: ") + Mix_GetError());
        return;
    }
    available_ = true;
    device_ = Device::Open;
    closeAt_ = Clock::now() + keepOpen_;
#ifndef __EMSCRIPTEN__
    keeper_ = std::thread([this] { Keeper(); });
#endif
}

SdlAudio::~SdlAudio() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (keeper_.joinable()) keeper_.join();
    if (device_ == Device::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // The clips go before the device they were loaded for.
    chunks_.clear();
    music_.clear();
    if (device_ == Device::Open) Mix_CloseAudio();
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenMixer() {
    if (Mix_OpenAudio(Rate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    Mix_AllocateChannels(Channels);
    ++openings_;
    return true;
}

int SdlAudio::MixerVolume(float volume) {
    float scaled = std::max(0.0f, volume) * BaseVolume * MIX_MAX_VOLUME;
    return std::min(MIX_MAX_VOLUME, static_cast<int>(std::lround(scaled)));
}

void SdlAudio::WarnMissing(const std::string& clip, const std::string& why) {
    if (warned_.insert(clip).second)
        warnings_.push_back("sound '" + clip + "' " + why + "; it stays silent");
}

void SdlAudio::FlushWarnings() {
    // Written by the caller's thread: the log is the game's, not the keeper's.
    std::vector<std::string> warnings;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        warnings.swap(warnings_);
    }
    for (const std::string& warning : warnings) Log::Warning(warning);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clip) {
    auto found = chunks_.find(clip);
    if (found != chunks_.end()) return found->second.get();
    SdlHandle::Chunk chunk;
    auto path = Assets::Resolve(ClipPath(clip));
    if (!path) {
        WarnMissing(clip, "not found (" + ClipPath(clip) + " in no asset folder)");
    } else {
        chunk.reset(Mix_LoadWAV(path->c_str()));
        if (chunk == nullptr)
            WarnMissing(clip, "cannot be read from " + path->string() + ": " + Mix_GetError());
    }
    // A failed load is stored as null too, so later calls return at once without searching the
    // disk again.
    return (chunks_[clip] = std::move(chunk)).get();
}

bool SdlAudio::Busy() const {
    return musicWanted_ || Mix_Playing(-1) > 0 || Mix_PlayingMusic() != 0;
}

void SdlAudio::PlayNow(const std::string& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every channel busy: this one-shot is dropped
    Mix_Volume(channel, MixerVolume(volume));
    // Open until a while after it ends (16-bit stereo at the device's rate).
    const auto length = std::chrono::milliseconds(chunk->alen / 4 * 1000 / Rate);
    closeAt_ = std::max(closeAt_, Clock::now() + length + keepOpen_);
}

void SdlAudio::PlayMusicNow(const std::string& clip, float volume, bool loop) {
    auto found = music_.find(clip);
    Mix_Music* music = nullptr;
    if (found != music_.end()) {
        music = found->second.get();
    } else {
        SdlHandle::Music loaded;
        auto path = Assets::Resolve(ClipPath(clip));
        if (!path) {
            WarnMissing(clip, "not found (" + ClipPath(clip) + " in no asset folder)");
        } else {
            loaded.reset(Mix_LoadMUS(path->c_str()));
            if (loaded == nullptr)
                WarnMissing(clip, "cannot be read from " + path->string() + ": " + Mix_GetError());
        }
        music = (music_[clip] = std::move(loaded)).get();
    }
    if (music == nullptr) {
        musicWanted_ = false;
        return;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    if (music == playingMusic_ && Mix_PlayingMusic()) return;  // already on: no restart
    if (Mix_PlayMusic(music, loop ? -1 : 1) == 0) playingMusic_ = music;
    // Music that plays once lets the device close after it, as a one-shot does.
    musicWanted_ = loop && playingMusic_ == music;
    closeAt_ = Clock::now() + keepOpen_;
}

void SdlAudio::Play(const Asked& asked) {
    if (asked.music) {
        PlayMusicNow(asked.clip, asked.volume, asked.loop);
    } else {
        PlayNow(asked.clip, asked.volume);
    }
}

void SdlAudio::Ask(Asked asked) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (asked.music) musicWanted_ = true;
        if (device_ == Device::Open) {
            Play(asked);  // and the keeper learns its new moment to close
        } else {
            asked_.push_back(std::move(asked));
        }
    }
    changed_.notify_all();
    FlushWarnings();
}

void SdlAudio::PlayOneShot(const std::string& clip, float volume) {
    if (!available_) return;
    Ask({clip, volume, false, false});
}

void SdlAudio::PlayMusic(const std::string& clip, float volume, bool loop) {
    if (!available_) return;
    Ask({clip, volume, true, loop});
}

void SdlAudio::StopMusic() {
    if (!available_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        musicWanted_ = false;
        asked_.erase(std::remove_if(asked_.begin(), asked_.end(),
                                    [](const Asked& asked) { return asked.music; }),
                     asked_.end());
        if (device_ == Device::Open) {
            Mix_HaltMusic();
            closeAt_ = Clock::now() + keepOpen_;
        }
        playingMusic_ = nullptr;
    }
    changed_.notify_all();
    FlushWarnings();
}

bool SdlAudio::IsMusicPlaying() const {
    if (!available_) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (device_ == Device::Open) return Mix_PlayingMusic() != 0;
    return musicWanted_;  // on its way to the device
}

bool SdlAudio::DeviceOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return device_ == Device::Open;
}

int SdlAudio::Openings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return openings_;
}

void SdlAudio::Keeper() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (device_ == Device::Closed && !asked_.empty()) {
            // Opened without the lock: a sound asked for meanwhile joins the queue.
            device_ = Device::Opening;
            lock.unlock();
            const bool opened = OpenMixer();
            lock.lock();
            if (!opened) {
                warnings_.push_back(std::string("the sound device would not open again: ") +
                                    Mix_GetError());
                asked_.clear();
                musicWanted_ = false;
                device_ = Device::Closed;
                continue;
            }
            device_ = Device::Open;
            closeAt_ = Clock::now() + keepOpen_;
            std::vector<Asked> asked;
            asked.swap(asked_);
            for (const Asked& one : asked) Play(one);
            continue;
        }
        if (device_ == Device::Open && !Busy() && Clock::now() >= closeAt_) {
            device_ = Device::Closing;
            playingMusic_ = nullptr;
            lock.unlock();
            Mix_CloseAudio();
            lock.lock();
            device_ = Device::Closed;
            closeAt_ = Clock::time_point::max();
            continue;
        }
        if (device_ == Device::Open) {
            // Still playing: look again when what was asked for last should have ended (music
            // that loops holds the device open until stopped, with no look at all).
            const auto next =
                Busy() && closeAt_ <= Clock::now() ? Clock::now() + keepOpen_ : closeAt_;
            if (musicWanted_) {
                changed_.wait(lock);
            } else {
                changed_.wait_until(lock, next);
            }
        } else {
            changed_.wait(lock);
        }
    }
}

}  // namespace Engine::Platform
