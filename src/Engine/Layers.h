#pragma once
// Named layers (for colliders and masks) and named sorting layers (draw order).

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Layers {
  public:
    // Index of a named layer, assigned on first use ("Default" is 0). At most 32.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
    // Sorting layers draw in this order; unknown names sort after the known ones.
    // Default order: "Default", "Tutorial", "Popup".
    static int SortingLayerIndex(std::string_view name);
    static void SetSortingLayers(std::vector<std::string> names);
};

}  // namespace Engine
