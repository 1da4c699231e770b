/*
 * Holds at most one outside level in process state; Set replaces it, Clear drops it, and the other
 * calls read it through Current, whose pointer must not be kept past either.
 */
#include "GamePlay/Interface/OutsideLevel.h"

#include <optional>

#include "Engine/ProcessState.h"

namespace Tolvar::Controller {

namespace {
struct Chosen {
    std::optional<OutsideLevel::Play> play;
};
}  // namespace

void OutsideLevel::Set(Play play) {
    Engine::ProcessState::Get<Chosen>().play = std::move(play);
}

void OutsideLevel::Clear() {
    Engine::ProcessState::Get<Chosen>().play.reset();
}

const OutsideLevel::Play* OutsideLevel::Current() {
    const Chosen& chosen = Engine::ProcessState::Get<Chosen>();
    return chosen.play ? &*chosen.play : nullptr;
}

bool OutsideLevel::Leave() {
    const Play* play = Current();
    if (play == nullptr) return false;
    // A copy: the handler usually clears the level it was called from.
    const std::function<void()> leave = play->onLeave;
    // An empty handler still counts as taken: the caller gets true although nothing ran.
    if (leave) leave();
    return true;
}

}  // namespace Tolvar::Controller

namespace Tolvar::Controller {

bool OutsideLevel::Pays() {
    const Play* play = Current();
    // The presence of onWinStoring is what marks a level as paying.
    return play != nullptr && static_cast<bool>(play->onWinStoring);
}

}  // namespace Tolvar::Controller
