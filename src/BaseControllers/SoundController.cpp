/*
 * Gates all playback behind two switches, which Awake copies from the stored settings. Effects go
 * through PlayEffect as one-shots on one source, while the music loops on another and starts only
 * when StartPlayBgMusic is called. Changing a switch here does not store it.
 */
#include "BaseControllers/SoundController.h"

#include "Data/GameSettings.h"
#include "Engine/App.h"
#include "Engine/GameObject.h"

namespace Tolvar::Controller {

void SoundController::Awake() {
    Singleton::Awake();
    if (Engine::App* app = Engine::App::Current()) app->SetRunInBackground(true);
    if (gameAudioSource == nullptr)
        gameAudioSource = gameObject().AddComponent<Engine::AudioSource>();
    // Clip and looping are set only on a source made here; one provided by the scene keeps its own
    // setup.
    if (bgAudioSource == nullptr) {
        bgAudioSource = gameObject().AddComponent<Engine::AudioSource>();
        bgAudioSource->clip = musicClip;
        bgAudioSource->loop = true;
    }
    // The switches as stored; the settings panels change both together from here on.
    soundEnabled = Data::GameSettings::SoundEnabled();
    musicEnabled = Data::GameSettings::MusicEnabled();
}

void SoundController::PlayEffect(const std::string& clip, float volumeScale) {
    if (!soundEnabled || gameAudioSource == nullptr) return;
    gameAudioSource->PlayOneShot(clip, volumeScale);
}

void SoundController::StartPlayBgMusic() {
    if (bgAudioSource == nullptr) return;
    if (musicEnabled) {
        bgAudioSource->Play();
    } else {
        bgAudioSource->Stop();
    }
}

void SoundController::TurnSound(bool on) {
    // Set before the click is played, so switching on is heard and switching off is silent.
    soundEnabled = on;
    PlaySfxButtonClicked();
}

void SoundController::TurnMusic(bool on) {
    musicEnabled = on;
    StartPlayBgMusic();
}

}  // namespace Tolvar::Controller
