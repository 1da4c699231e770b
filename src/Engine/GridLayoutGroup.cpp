/*
 * Lays out the direct children in rows from the top left, then fits the group's own height to the
 * rows used.
 */
#include "Engine/GridLayoutGroup.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/RectTransform.h"

namespace Engine {

void GridLayoutGroup::Layout() {
    const int columns = std::max(1, constraintCount);
    int placed = 0;
    for (GameObject* child : gameObject().Children()) {
        // Skipped children take no cell, so later ones close the gap.
        if (child->IsDestroyed() || !child->ActiveSelf()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        // With 3 columns, the fifth child has placed 4 and lands in row 1, column 1.
        const int row = placed / columns;
        const int column = placed % columns;
        const float left = paddingLeft + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float top = paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y);
        // Cells hang from the top-left corner.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {0, 1};
        rect->sizeDelta = cellSize;
        rect->anchoredPosition = {left + rect->pivot.x * cellSize.x,
                                  -(top + (1 - rect->pivot.y) * cellSize.y)};
        ++placed;
    }
    RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr) return;
    // Rounds up: 7 children in 3 columns need 3 rows, and none need 0.
    const int rows = (placed + columns - 1) / columns;
    const float height = paddingTop + static_cast<float>(rows) * cellSize.y +
                         static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    // The part of the height not due to sizeDelta is taken off: at size 300 with sizeDelta 100, a
    // wanted height of 260 gives 60.
    const float fromAnchors = own->Size().y - own->sizeDelta.y;
    own->sizeDelta.y = height - fromAnchors;
}

}  // namespace Engine
