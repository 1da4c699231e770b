/*
 * Keeps two name tables: layers, whose index is also a bit in a mask, and sorting layers, whose
 * index gives the draw order. Layer names are added when first asked for, so their numbers depend
 * on the order of calls. Sorting names are only replaced as a whole.
 */
#include "Engine/Layers.h"

#include <algorithm>

#include "Engine/Log.h"
#include "Engine/ProcessState.h"

namespace Engine {

namespace {
constexpr std::size_t kMaxLayers = 32;  // masks are 32-bit ints

struct LayerTables {
    std::vector<std::string> layers{"Default"};
    std::vector<std::string> sorting{"Default", "Tutorial", "Popup"};
};

std::vector<std::string>& LayerNames() {
    return ProcessState::Get<LayerTables>().layers;
}
std::vector<std::string>& SortingNames() {
    return ProcessState::Get<LayerTables>().sorting;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    // Checked before appending, so each index stays below 32 and fits a mask bit.
    if (names.size() >= kMaxLayers) {
        Log::Error("Layers: no room for layer '" + std::string(name) + "'");
        return -1;
    }
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

std::string Layers::LayerToName(int layer) {
    const auto& names = LayerNames();
    if (layer < 0 || layer >= static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(layer)];
}

// Asking for a mask also registers new names. Layers 0 and 2 give 1 | 4 = 5.
int Layers::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // A refused name is -1, which must not be used as a shift count.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

int Layers::SortingLayerIndex(std::string_view name) {
    const auto& names = SortingNames();
    auto it = std::find(names.begin(), names.end(), name);
    return static_cast<int>(it - names.begin());  // unknown: after every known layer
}

void Layers::SetSortingLayers(std::vector<std::string> names) {
    SortingNames() = std::move(names);
}

}  // namespace Engine
