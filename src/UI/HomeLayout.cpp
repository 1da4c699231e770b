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
    // The gaps between PLAY, LEVELS and the features' row, edge to edge.
    const bool row = !features.empty();
    float playGap = levelsBelowPlay - Height(play) / 2 - Height(levels) / 2;
    float rowGap = row ? rowBelowLevels - Height(levels) / 2 - RowHeight / 2 : 0;
    const float buttons = Height(play) + Height(levels) + (row ? RowHeight : 0);
    // On a short screen with a features' row the gaps close up to half a margin, and the
    // crystal (only a picture) gives up its room before any button does.
    const float room = taglineBottom - resetTop - 2 * margin;
    if (row && buttons + playGap + rowGap > room) {
        const float wanted = playGap + rowGap;
        const float least = margin;  // two gaps of half a margin
        const float gaps = std::max(least, room - buttons);
        playGap *= gaps / wanted;
        rowGap *= gaps / wanted;
    }
    const float stack = buttons + playGap + rowGap;
    // PLAY stays where it stands on a phone unless the crystal needs the room; the lowest
    // button keeps clear of the reset.
    const float lowest = resetTop + margin + stack - Height(play) / 2;
    const float forCrystal = taglineBottom - (crystalSize + 2 * crystalMargin) - Height(play) / 2;
    const float playY = std::max(lowest, std::min(playCentre, forCrystal));
    PlaceAt(play, {0, playY});
    const float levelsY = playY - Height(play) / 2 - playGap - Height(levels) / 2;
    PlaceAt(levels, {0, levelsY});
    if (row) PlaceRow({0, levelsY - Height(levels) / 2 - rowGap - RowHeight / 2});
    const float playTop = playY + Height(play) / 2;
    PlaceCrystal({0, (taglineBottom + playTop) / 2}, taglineBottom - playTop);
}

void HomeLayout::LayoutLandscape(Engine::Vec2 size) {
    const float left = -size.x / 4;
    const float right = size.x / 4;
    // Left: the title, the tagline under it and the crystal, as one block in the middle; the
    // features' row, when there is one, under the crystal (the right column is full).
    const float lineGap = crystalMargin / 2;
    const float rowRoom = features.empty() ? 0 : RowHeight + margin;
    const float crystalRoom =
        std::min(crystalSize + 2 * crystalMargin,
                 size.y - Height(title) - lineGap - Height(tagline) - margin - rowRoom);
    const float block =
        Height(title) + lineGap + Height(tagline) + std::max(crystalRoom, 0.0f) + rowRoom;
    const float blockTop = block / 2;
    PlaceAt(title, {left, blockTop - Height(title) / 2});
    PlaceAt(tagline, {left, blockTop - Height(title) - lineGap - Height(tagline) / 2});
    const float taglineBottom = blockTop - Height(title) - lineGap - Height(tagline);
    PlaceCrystal({left, taglineBottom - crystalRoom / 2}, crystalRoom);
    if (!features.empty()) {
        PlaceRow({left, taglineBottom - std::max(crystalRoom, 0.0f) - margin / 2 - RowHeight / 2});
    }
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

void HomeLayout::PlaceRow(Engine::Vec2 centre) {
    const float count = static_cast<float>(features.size());
    for (std::size_t i = 0; i < features.size(); ++i) {
        const float width = features[i] != nullptr ? features[i]->sizeDelta.x : 0;
        const float x = centre.x + (static_cast<float>(i) - (count - 1) / 2) * (width + RowGap);
        PlaceAt(features[i], {x, centre.y});
    }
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
