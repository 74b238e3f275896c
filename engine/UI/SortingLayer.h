#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The table of sorting layers that order canvases and renderers. Layers draw in registration order, and a
// layer's id is its place in that order, so a higher id draws on top. "Default" (id 0) is built in; the
// game adds its own at start-up.
class SortingLayer {
public:
    static constexpr int DefaultId = 0;

    // The id of a new layer drawn above every layer so far; an existing name keeps its id.
    static int Add(std::string name);
    // -1 for a name that is not registered.
    static int NameToId(std::string_view name);
    // "" for an id that is not registered.
    static std::string IdToName(int id);
    static bool IsValid(int id);
    // Throws std::invalid_argument for an id that is not registered.
    static void RequireValid(int id);
    // Back to "Default" only.
    static void Reset();
};

} // namespace Engine
