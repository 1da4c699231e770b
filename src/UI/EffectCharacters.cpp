/*
 * Reveals a text letter by letter. Play hides the letters by scaling them to zero, then starts a
 * task that waits between letters and for each one either starts a grow-and-settle tween or, with
 * reduced motion, sets it to full size at once.
 */
#include "UI/EffectCharacters.h"

#include "Engine/GameObject.h"
#include "Engine/ReducedMotion.h"
#include "Engine/Tween.h"

namespace Tolvar::UI {

void EffectCharacters::Init() {
    gameObject().SetActive(false);
}

float EffectCharacters::Play(float delayTime) {
    for (Engine::GameObject* character : listCharacters) {
        character->transform().SetLocalScale(Engine::Vec3::Zero());
    }
    gameObject().SetActive(true);
    // A replay restarts the pops instead of running two series side by side.
    playHandle.Stop();
    for (Engine::Tween& tween : popTweens) tween.Kill();
    popTweens.clear();
    playHandle = Engine::StartTask(*this, PlayingEffect(delayTime));
    // Five letters at 0.2 after a delay of 0.5 give 1.5. The real beat is 0.05 shorter, so the
    // last letter starts at 0.5 + 4 * 0.15 = 1.1, within the returned time.
    return timeZoomIn * static_cast<float>(listCharacters.size()) + delayTime;
}

Engine::Task EffectCharacters::PlayingEffect(float delayTime) {
    co_await Engine::Wait::Seconds(delayTime);
    for (Engine::GameObject* character : listCharacters) {
        ShowCharacter(character);
        // The next letter starts 0.05 before this one reaches maxScale, so the pops overlap.
        co_await Engine::Wait::Seconds(timeZoomIn - 0.05f);
    }
    co_await Engine::Wait::NextFrame();
}

void EffectCharacters::ShowCharacter(Engine::GameObject* transformCharacter) {
    if (Engine::ReducedMotion::On()) {
        // Each letter shows at its size, on the same beat, without popping.
        transformCharacter->transform().SetLocalScale(Engine::Vec3::One());
        return;
    }
    popTweens.push_back(
        Engine::Sequence::Create(*transformCharacter)
            .Append(Engine::Tweens::Scale(transformCharacter->transform(), maxScale, timeZoomIn))
            .Append(Engine::Tweens::Scale(transformCharacter->transform(), Engine::Vec3::One(),
                                          timeZoomOut)));
}

}  // namespace Tolvar::UI
