/*
 * Keeps the per-refresh bookkeeping of a block that turns beams: which colours have entered, how
 * many beams use each side, and where a beam starts on the side it leaves by. CanConnect and
 * GetLaserStartPosition draw slot numbers from the same four counters, so beams entering and
 * leaving by one side get different offsets. ResetConnectCount has to run before a new trace, or
 * colours seen in the previous one are refused.
 */
#include "GamePlay/Controllers/BlockBounce.h"

#include "Data/Const.h"
#include "Utils/Utils.h"

namespace Tolvar::Controller {

using Data::DirectionType;

namespace {
// The per-side counters are indexed Up..Left.
std::size_t SideIndex(DirectionType side) {
    return static_cast<std::size_t>(Data::Turned(side, 0));
}
bool IsColorIndex(int c) {
    return c >= 0 && c < Data::Const::MaxColorNum;
}
}  // namespace

void BlockBounce::Awake() {
    currentActivatedDirection.assign(activateDirection.size(), DirectionType::Up);
    connectCount.fill(0);
    isColorConnect.fill(false);
}

// directionInt is the way the beam travels, so it is counted on the opposite side: a beam going
// Right enters by Left. connectId receives the count before this beam, 0 for the first, and stays
// untouched when the beam is refused.
bool BlockBounce::CanConnect(int blockColorInt, int directionInt, int& connectId) {
    // A beam colour outside the eight has no flag; such a beam is refused like a repeat.
    if (!IsColorIndex(blockColorInt)) return false;
    if (isColorConnect[static_cast<std::size_t>(blockColorInt)]) return false;
    isColorConnect[static_cast<std::size_t>(blockColorInt)] = true;
    const std::size_t entrySide =
        SideIndex(Data::Opposite(static_cast<DirectionType>(directionInt)));
    connectId = connectCount[entrySide];
    connectCount[entrySide] += 1;
    return true;
}

float BlockBounce::SideOffset(int connectId) {
    static constexpr float series[] = {0.0f, 0.2f, -0.2f, 0.4f, -0.4f, 0.6f, -0.6f};
    if (connectId >= 0 && connectId < 7) return series[connectId];
    return Data::Const::LaserSpace * static_cast<float>(connectId);
}

Engine::Vec3 BlockBounce::GetLaserStartPosition(DirectionType direction, int& connectId) {
    const std::size_t side = SideIndex(direction);
    connectId = connectCount[side];
    connectCount[side] += 1;
    const float a = SideOffset(connectId);
    const Engine::Vec3 p = transform().Position();
    // The slot offset runs along the side: y for Right and Left, x for Down and Up. The fixed part
    // carries the start from the block's centre out to that side.
    switch (direction) {
        case DirectionType::Right:
            return p + Engine::Vec3(0.542f, a, 0);
        case DirectionType::Down:
            return p + Engine::Vec3(a, -0.514f, 0);
        case DirectionType::Left:
            return p + Engine::Vec3(-0.542f, a, 0);
        default:
            return p + Engine::Vec3(a, 0.808f, 0);
    }
}

void BlockBounce::UpdateActivatedDirection(int directionNum) {
    currentActivatedDirection.resize(activateDirection.size());
    for (std::size_t i = 0; i < activateDirection.size(); ++i) {
        // Turning starts from the template's list, not from the last result, so repeated calls do
        // not add up.
        currentActivatedDirection[i] = Data::Turned(activateDirection[i], directionNum);
    }
}

void BlockBounce::OnRotateComplete(DirectionType currentDirection) {
    UpdateActivatedDirection(static_cast<int>(currentDirection));
}

void BlockBounce::InitFilterColor(int colorInt) {
    const Engine::Color color =
        Base::Utils::GetHexFilterColor(static_cast<Data::BlockColor>(colorInt));
    for (Engine::SpriteRenderer* sprite : listFilterSprites) {
        if (sprite != nullptr) sprite->color = color;
    }
}

void BlockBounce::ResetConnectCount() {
    connectCount.fill(0);
    isColorConnect.fill(false);
}

}  // namespace Tolvar::Controller
