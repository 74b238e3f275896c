#pragma once

#include "engine/Core/Component.h"
#include "engine/UI/SortingLayer.h"

namespace Engine {

// The base of components that draw in the world. Like canvases, renderers draw by sorting layer, then by
// order within it, higher on top.
class Renderer : public Component {
public:
    int GetSortingLayerId() const { return _sortingLayerId; }
    // Throws std::invalid_argument for an id that is not a registered sorting layer.
    void SetSortingLayerId(int id) {
        SortingLayer::RequireValid(id);
        _sortingLayerId = id;
    }
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

private:
    int _sortingLayerId = SortingLayer::DefaultId;
    int _sortingOrder = 0;
};

} // namespace Engine
