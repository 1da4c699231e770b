/*
 * Forwards an object's sounds to the audio backend of the running App, looked up afresh on each
 * call, so without an App or a backend the calls do nothing and IsPlaying answers false.
 */
#include "Engine/AudioSource.h"

#include "Engine/App.h"

namespace Engine {

namespace {
IAudioBackend* Backend() {
    App* app = App::Current();
    return app != nullptr ? app->Audio() : nullptr;
}
}  // namespace

void AudioSource::Play() {
    IAudioBackend* backend = Backend();
    if (backend == nullptr || clip.empty()) return;
    if (loop) {
        backend->PlayMusic(clip, volume, true);
    } else {
        backend->PlayOneShot(clip, volume);
    }
}

void AudioSource::Stop() {
    IAudioBackend* backend = Backend();
    // StopMusic names no clip, so a source that does not loop must not call it: stopping a tap
    // sound would end the music.
    if (backend != nullptr && loop) backend->StopMusic();
}

bool AudioSource::IsPlaying() const {
    IAudioBackend* backend = Backend();
    // One-shots are fire and forget; only the music channel can be asked.
    return backend != nullptr && loop && backend->IsMusicPlaying();
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    IAudioBackend* backend = Backend();
    if (backend == nullptr || oneShotClip.empty()) return;
    backend->PlayOneShot(oneShotClip, volume * volumeScale);
}

}  // namespace Engine
