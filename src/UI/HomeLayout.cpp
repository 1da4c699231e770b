#include "UI/HomeLayout.h"

#include <algorithm>

#include "Engine/GameObject.h"

namespace Tolvar::UI {

namespace {

void PlaceAt(Engine::RectTransform* rect, Engine::Vec2 centre) {
    if (rect == nullptr) return;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = centre;
}

float Height(const Engine::RectTransform* rect) {
    return rect != nullptr ? rect->sizeDelta.y : 0;
}

}  // namespace

void HomeLayout::Start() {
    Layout();
}

void HomeLayout::LateUpdate() {
    if (area != nullptr && area->Size() != laidOutFor) Layout();
}

void HomeLayout::Layout() {
    if (area == nullptr) return;
    const Engine::Vec2 size = area->Size();
    laidOutFor = size;
    if (size.x > size.y) {
        LayoutLandscape(size);
    } else {
        LayoutPortrait(size);
    }
}

void HomeLayout::LayoutPortrait(Engine::Vec2 size) {
    const float top = size.y / 2;
    const float bottom = -size.y / 2;
    PlaceAt(title, {0, top - titleBelowTop});
    PlaceAt(tagline, {0, top - taglineBelowTop});
    PlaceAt(reset, {0, bottom + resetAboveBottom});
    const float taglineBottom = top - taglineBelowTop - Height(tagline) / 2;
    const float resetTop = bottom + resetAboveBottom + Height(reset) / 2;
    // PLAY stays where it stands on a phone unless the crystal needs the room; LEVELS keeps
    // clear of the reset.
    const float lowest = resetTop + margin + Height(levels) / 2 + levelsBelowPlay;
    const float forCrystal = taglineBottom - (crystalSize + 2 * crystalMargin) - Height(play) / 2;
    const float playY = std::max(lowest, std::min(playCentre, forCrystal));
    PlaceAt(play, {0, playY});
    PlaceAt(levels, {0, playY - levelsBelowPlay});
    const float playTop = playY + Height(play) / 2;
    PlaceCrystal({0, (taglineBottom + playTop) / 2}, taglineBottom - playTop);
}

void HomeLayout::LayoutLandscape(Engine::Vec2 size) {
    const float left = -size.x / 4;
    const float right = size.x / 4;
    // Left: the title, the tagline under it and the crystal, as one block in the middle.
    const float lineGap = crystalMargin / 2;
    const float crystalRoom = std::min(crystalSize + 2 * crystalMargin,
                                       size.y - Height(title) - lineGap - Height(tagline) - margin);
    const float block = Height(title) + lineGap + Height(tagline) + std::max(crystalRoom, 0.0f);
    const float blockTop = block / 2;
    PlaceAt(title, {left, blockTop - Height(title) / 2});
    PlaceAt(tagline, {left, blockTop - Height(title) - lineGap - Height(tagline) / 2});
    const float taglineBottom = blockTop - Height(title) - lineGap - Height(tagline);
    PlaceCrystal({left, taglineBottom - crystalRoom / 2}, crystalRoom);
    // Right: PLAY, LEVELS and the reset, below the coin counter.
    const float roomTop = size.y / 2 - topBarHeight;
    const float roomBottom = -size.y / 2 + margin / 2;
    const float gap = margin;
    const float stack = Height(play) + gap + Height(levels) + gap + Height(reset);
    const float stackTop = (roomTop + roomBottom) / 2 + stack / 2;
    const float playY = stackTop - Height(play) / 2;
    PlaceAt(play, {right, playY});
    const float levelsY = stackTop - Height(play) - gap - Height(levels) / 2;
    PlaceAt(levels, {right, levelsY});
    PlaceAt(reset, {right, levelsY - Height(levels) / 2 - gap - Height(reset) / 2});
}

void HomeLayout::PlaceCrystal(Engine::Vec2 centre, float room) {
    const float side = std::min(crystalSize, room - 2 * crystalMargin);
    const bool shown = side >= crystalSmallest;
    for (Engine::RectTransform* part : {crystal, glow}) {
        if (part != nullptr) part->gameObject().SetActive(shown);
    }
    if (!shown) return;
    PlaceAt(crystal, centre);
    if (crystal != nullptr) crystal->sizeDelta = {side, side};
    PlaceAt(glow, centre);
    if (glow != nullptr) glow->sizeDelta = {side * glowPerCrystal, side * glowPerCrystal};
}

}  // namespace Tolvar::UI
