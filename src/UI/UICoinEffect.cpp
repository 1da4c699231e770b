#include "UI/UICoinEffect.h"

#include <string>

#include "Data/Const.h"
#include "Engine/GameObject.h"
#include "Engine/RectTransform.h"
#include "Engine/ReducedMotion.h"

namespace Tolvar::UI {

void UICoinEffect::Start() {
    if (canvas != nullptr) canvas->sortingLayerName = std::string(Data::Const::LayerNamePopup);
}

Engine::Vec3 UICoinEffect::posCoinTop() const {
    // The coins fly on the canvas: the landing point is the icon's centre as an anchored
    // position in the coins' layer (reference pixels from the layer's centre, y up).
    auto* layer = GetComponent<Engine::RectTransform>();
    auto* icon = imageCoinHeaderTrans->GetComponent<Engine::RectTransform>();
    if (layer == nullptr || icon == nullptr) return imageCoinHeaderTrans->transform().Position();
    const Engine::Rect layerRect = layer->ScreenRect();
    const Engine::Vec2 layerSize = layer->Size();
    const float pixelsPerUnit = layerSize.x > 0 ? layerRect.w / layerSize.x : 1.0f;
    if (pixelsPerUnit <= 0) return Engine::Vec3::Zero();
    const Engine::Vec2 d = icon->ScreenRect().Center() - layerRect.Center();
    return {d.x / pixelsPerUnit, -d.y / pixelsPerUnit, 0};
}

void UICoinEffect::InitPos() {
    listAnimCoinAnchorPos.clear();
    for (UICoinFlyItem* item : coinItems)
        listAnimCoinAnchorPos.push_back(item->rect->anchoredPosition);
}

float UICoinEffect::Play() {
    // A counter that was never started has no layout to fly from yet.
    if (listAnimCoinAnchorPos.size() != coinItems.size()) InitPos();
    const Engine::Vec3 target = posCoinTop();
    // With reduced motion the coins reach the counter without flying: it counts up as late.
    if (Engine::ReducedMotion::On()) return timeRotate + timeJumpAvg;
    for (std::size_t i = 0; i < coinItems.size(); ++i) {
        coinItems[i]->Play(listAnimCoinAnchorPos[i], target, static_cast<int>(i));
    }
    return timeRotate + timeJumpAvg;
}

void UICoinEffect::ForceHideEffect() {
    for (UICoinFlyItem* item : coinItems) item->ForceHideEffect();
}

}  // namespace Tolvar::UI
