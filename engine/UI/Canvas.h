#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Physics/Camera.h"
#include "engine/UI/Rect.h"
#include "engine/UI/SortingLayer.h"

#include <string>
#include <string_view>

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. A root canvas covers the screen; a canvas under another canvas is laid out like
// any element and sorts with its parent unless it overrides sorting.
// Layout happens on a 1080x1920 reference canvas scaled by the smaller of width / 1080 and
// height / 1920, so the whole reference canvas always fits and the longer side gains room.
class Canvas final : public Component {
public:
    static constexpr int ReferenceWidth = 1080;
    static constexpr int ReferenceHeight = 1920;

    // Screen pixels per reference unit.
    static float ScaleFactor();
    // The nearest canvas on the object or above it; null outside every canvas.
    static Canvas* CanvasOf(const GameObject& object);

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    // The camera a ScreenSpaceCamera canvas renders through; null when unset or destroyed.
    Camera* GetWorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }

    int GetSortingLayerId() const { return _sortingLayerId; }
    // Throws std::invalid_argument for an id or name that is not a registered sorting layer.
    void SetSortingLayerId(int id);
    std::string GetSortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // A nested canvas sorts by its own layer and order only when it overrides sorting.
    bool GetOverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { _overrideSorting = overrideSorting; }
    // A nested canvas draws pixel-perfect as its root does unless it overrides with its own setting.
    bool GetOverridePixelPerfect() const { return _overridePixelPerfect; }
    void SetOverridePixelPerfect(bool overridePixelPerfect) { _overridePixelPerfect = overridePixelPerfect; }
    bool GetPixelPerfect() const { return _pixelPerfect; }
    void SetPixelPerfect(bool pixelPerfect) { _pixelPerfect = pixelPerfect; }

    // The nearest canvas above this one; null for a root canvas.
    Canvas* GetParentCanvas() const;
    bool IsRootCanvas() const { return GetParentCanvas() == nullptr; }
    const Canvas& GetRootCanvas() const;
    // The canvas whose layer and order this one draws with: itself when root or overriding.
    const Canvas& GetSortingCanvas() const;
    // A root canvas's rectangle in reference units: the screen's size over the scale factor.
    // Throws std::logic_error for a world-space canvas, which has no screen layout yet.
    Rect GetReferenceRect() const;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    int _sortingLayerId = SortingLayer::DefaultId;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _overridePixelPerfect = false;
    bool _pixelPerfect = false;
};

} // namespace Engine
