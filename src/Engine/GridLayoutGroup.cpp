#include "Engine/GridLayoutGroup.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/GridFullRow.h"
#include "Engine/RectTransform.h"

namespace Engine {

void GridLayoutGroup::Layout() {
    const int columns = std::max(1, constraintCount);
    const float rowWidth =
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    float top = paddingTop;  // where the row being filled starts
    int column = 0;          // cells already in that row
    bool anything = false;
    for (GameObject* child : gameObject().Children()) {
        if (child->IsDestroyed() || !child->ActiveSelf()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        // Cells hang from the top-left corner.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {0, 1};
        if (auto* fullRow = child->GetComponent<GridFullRow>()) {
            if (column > 0) top += cellSize.y + spacing.y;  // the row it interrupts ends here
            column = 0;
            rect->sizeDelta = {rowWidth, fullRow->height};
            rect->anchoredPosition = {paddingLeft + rect->pivot.x * rowWidth,
                                      -(top + (1 - rect->pivot.y) * fullRow->height)};
            top += fullRow->height + spacing.y;
            anything = true;
            continue;
        }
        const float left = paddingLeft + static_cast<float>(column) * (cellSize.x + spacing.x);
        rect->sizeDelta = cellSize;
        rect->anchoredPosition = {left + rect->pivot.x * cellSize.x,
                                  -(top + (1 - rect->pivot.y) * cellSize.y)};
        anything = true;
        if (++column == columns) {
            column = 0;
            top += cellSize.y + spacing.y;
        }
    }
    RectTransform* own = GetComponent<RectTransform>();
    if (own == nullptr) return;
    // The last row (or full row) ends without the spacing that would follow it.
    const float height = column > 0 ? top + cellSize.y : top - (anything ? spacing.y : 0);
    const float fromAnchors = own->Size().y - own->sizeDelta.y;
    own->sizeDelta.y = height - fromAnchors;
}

}  // namespace Engine
