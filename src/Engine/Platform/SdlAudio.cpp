/*
 * Plays one-shot sounds and one music track through SDL_mixer, and turns into a silent no-op when
 * no output device can be opened. The constructor settles this once in open_, which the playback
 * calls check before they touch the mixer. Clips are loaded from the asset folders on first use
 * and kept by name until destruction, so the raw pointers handed to the mixer, and the one
 * remembered as the current music, stay valid while they play.
 */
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
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound device, playing silently: ") + SDL_GetError());
        return;
    }
    // Kept apart from open_ so that the destructor undoes just the steps that succeeded: the
    // subsystem may be up while no device was opened.
    sdlAudio_ = true;
    // Opening a device that is not there makes ALSA print its own errors on stderr; the list of
    // output devices costs nothing and says so first. -1: the driver cannot list them, so try.
    if (SDL_GetNumAudioDevices(0) == 0) {
        Log::Warning(std::string("no sound device, playing silently (") +
                     SDL_GetCurrentAudioDriver() + " has no output)");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no sound device, playing silently: ") + Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(Channels);
}

SdlAudio::~SdlAudio() {
    // Playback stops first, so that no channel still reads a clip while the maps free it.
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // The clips go before the device they were loaded for.
    chunks_.clear();
    music_.clear();
    if (open_) Mix_CloseAudio();
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::MixerVolume(float volume) {
    float scaled = std::max(0.0f, volume) * BaseVolume * MIX_MAX_VOLUME;
    return std::min(MIX_MAX_VOLUME, static_cast<int>(std::lround(scaled)));
}

void SdlAudio::WarnMissing(const std::string& clip, const std::string& why) {
    // The insert succeeds once per name, so a clip that is both a sound and music warns a single
    // time.
    if (warned_.insert(clip).second)
        Log::Warning("sound '" + clip + "' " + why + "; it stays silent");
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

void SdlAudio::PlayOneShot(const std::string& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;  // every channel busy: this one-shot is dropped
    // The channel is known only once playing has begun. Its volume outlasts the clip, so it must
    // be set for each one-shot.
    Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudio::PlayMusic(const std::string& clip, float volume, bool loop) {
    if (!open_) return;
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
    if (music == nullptr) return;
    // Set before the check below, so that asking for the current track again still changes its
    // volume.
    Mix_VolumeMusic(MixerVolume(volume));
    if (music == playingMusic_ && Mix_PlayingMusic()) return;  // already on: no restart
    // Mix_PlayMusic counts plays, so 1 is once, whereas the 0 given to Mix_PlayChannel counts
    // repeats.
    if (Mix_PlayMusic(music, loop ? -1 : 1) == 0) playingMusic_ = music;
}

void SdlAudio::StopMusic() {
    if (!open_) return;
    Mix_HaltMusic();
    playingMusic_ = nullptr;
}

bool SdlAudio::IsMusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

}  // namespace Engine::Platform
