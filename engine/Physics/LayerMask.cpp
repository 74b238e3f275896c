/*
 * Keeps one process-wide table of 32 layer names, created with the built-in ones on first use, and
 * searches it to turn names into indices and masks.
 */
#include "engine/Physics/LayerMask.h"

#include <array>
#include <stdexcept>

namespace Engine {
namespace {

using Names = std::array<std::string, LayerMask::LayerCount>;

Names BuiltInNames() {
    Names names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

Names& GetNames() {
    static Names names = BuiltInNames();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, initially layer 3.
    if (name.empty())
        return -1;
    const Names& names = GetNames();
    for (int layer = 0; layer < LayerCount; ++layer)
        if (names[layer] == name)
            return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount)
        return {};
    return GetNames()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount)
        throw std::out_of_range("layer must be in 0..31");
    GetNames()[layer] = std::move(name);
}

void LayerMask::Reset() {
    GetNames() = BuiltInNames();
}

} // namespace Engine
