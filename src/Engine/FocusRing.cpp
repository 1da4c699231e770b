/*
 * Draws a two-coloured outline from eight Image bars, four for an outer frame and four for an
 * inner one. Create builds the root object and its canvas, Awake makes the bars hidden, and Show
 * places, recolours and activates them until Hide. Show indexes all eight bars, so Awake must have
 * run first.
 */
#include "Engine/FocusRing.h"

#include <algorithm>

#include "Engine/Canvas.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"

namespace Engine {

namespace {
constexpr int kTopOrder = 32000;
}

FocusRing* FocusRing::Create(Scene& scene, const std::string& sortingLayer) {
    GameObject* root = scene.CreateGameObject("FocusRing");
    SceneManager::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingLayerName = sortingLayer;
    canvas->sortingOrder = kTopOrder;
    root->AddComponent<RectTransform>()->Stretch();
    return root->AddComponent<FocusRing>();
}

void FocusRing::Awake() {
    canvas = gameObject().GetComponent<Canvas>();
    for (int i = 0; i < 8; ++i) {
        GameObject* bar = gameObject().GetScene()->CreateGameObject("FocusBar", &gameObject());
        auto* rect = bar->AddComponent<RectTransform>();
        // Anchors and pivot share the top-left corner, so Place can take position and size
        // straight from a screen rectangle.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->pivot = {0, 1};
        auto* image = bar->AddComponent<Image>();
        image->raycastTarget = false;
        image->color = i < 4 ? outerColor : innerColor;
        bar->SetActive(false);
        bars.push_back(image);
    }
}

float FocusRing::BandWidth() const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const Rect screen = rect != nullptr ? rect->ScreenRect() : Rect{};
    // The floor of 3 pixels holds up to a shorter side of 375; at 1000 the band is 8.
    return std::max(3.0f, 0.008f * std::min(screen.w, screen.h));
}

void FocusRing::Place(Image* bar, Rect screen) {
    // Turns pixels into canvas units: at scale 2, x = 80 becomes 40. A missing canvas or a scale
    // of 0 counts as 1, which avoids dividing by zero.
    const float scale = canvas != nullptr && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    auto* rect = bar->GetComponent<RectTransform>();
    rect->anchoredPosition = {screen.x / scale, -screen.y / scale};
    rect->sizeDelta = {screen.w / scale, screen.h / scale};
    bar->gameObject().SetActive(true);
}

void FocusRing::Show(Rect screenRect) {
    const float band = BandWidth();
    // The dark band hugs the element; the light one lies outside it.
    const float gap = band * 0.5f;
    // With a band of 8 the gap is 4: an element at x = 100, 50 wide, gets an inner frame at 88, 74
    // wide, and an outer one at 80, 90 wide.
    Rect inner{screenRect.x - gap - band, screenRect.y - gap - band,
               screenRect.w + 2 * (gap + band), screenRect.h + 2 * (gap + band)};
    Rect outer{inner.x - band, inner.y - band, inner.w + 2 * band, inner.h + 2 * band};
    auto frame = [&](int first, Rect r) {
        Place(bars[first], {r.x, r.y, r.w, band});
        Place(bars[first + 1], {r.x, r.y + r.h - band, r.w, band});
        Place(bars[first + 2], {r.x, r.y, band, r.h});
        Place(bars[first + 3], {r.x + r.w - band, r.y, band, r.h});
    };
    frame(0, outer);
    frame(4, inner);
    for (int i = 0; i < 8; ++i) bars[i]->color = i < 4 ? outerColor : innerColor;
    shown = true;
    target = screenRect;
}

void FocusRing::Hide() {
    for (Image* bar : bars) bar->gameObject().SetActive(false);
    shown = false;
    target = {};
}

}  // namespace Engine
