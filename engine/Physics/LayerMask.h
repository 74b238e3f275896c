#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// A set of the 32 object layers as a bit mask, and the table of layer names. The engine names only its
// built-in layers; the game names its own at start-up.
struct LayerMask {
    static constexpr int LayerCount = 32;
    static constexpr int AllLayers = ~0;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }
    // False for layers outside 0..31.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LayerCount && ((static_cast<unsigned>(value) >> layer) & 1u) != 0;
    }

    // The lowest layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Throws std::out_of_range outside 0..31; "" unnames the layer.
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names only.
    static void Reset();
};

} // namespace Engine
