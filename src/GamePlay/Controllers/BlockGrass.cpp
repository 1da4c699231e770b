/*
 * Counts the crystals that still darken a floor tile and fades its overlay when the count reaches
 * zero. The coordinate list holds the crystals already cleared, so that one is neither subtracted
 * twice nor added back without having been subtracted.
 */
#include "GamePlay/Controllers/BlockGrass.h"

#include <algorithm>

#include "Data/Const.h"
#include "Engine/GameObject.h"

namespace Tolvar::Controller {

void BlockGrass::Init(int value) {
    listRelatedBlockCoords.clear();
    if (value <= 0) {
        DisableDark();
        return;
    }
    darkValue = value;
    if (spriteGrass != nullptr) darkAlpha = spriteGrass->color.a;
    transform().SetLocalScale(Engine::Vec3::One());
}

void BlockGrass::IncreaseDarkValue(Engine::Int2 relatedCoord) {
    auto found =
        std::find(listRelatedBlockCoords.begin(), listRelatedBlockCoords.end(), relatedCoord);
    if (found == listRelatedBlockCoords.end()) return;
    listRelatedBlockCoords.erase(found);
    // Going from 0 to 1 brings the overlay back; from 1 to 2 the tile is already dark.
    if (darkValue++ > 0) return;
    // A fade left running would still deactivate the tile when it completes.
    fadeTween.Kill();
    gameObject().SetActive(true);
    if (spriteGrass != nullptr) spriteGrass->color.a = darkAlpha;
}

bool BlockGrass::DecreaseDarkValue(Engine::Int2 relatedCoord) {
    if (std::find(listRelatedBlockCoords.begin(), listRelatedBlockCoords.end(), relatedCoord) !=
        listRelatedBlockCoords.end()) {
        return false;
    }
    listRelatedBlockCoords.push_back(relatedCoord);
    // From 2, the first crystal leaves 1 and returns false; the second reaches 0 and starts the
    // fade.
    darkValue -= 1;
    if (darkValue > 0) return false;
    DisableDark();
    return true;
}

void BlockGrass::DisableDark() {
    if (spriteGrass == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    fadeTween =
        Engine::Tweens::Fade(*spriteGrass, 0.0f, Data::Const::TimeColorFade).OnComplete([this] {
            gameObject().SetActive(false);
        });
}

}  // namespace Tolvar::Controller
