#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/FrameActivity.h"
#include "engine/Physics/Ray.h"

#include <glm/glm.hpp>

namespace Engine {

// The eye of a view: looks along its object's local +Z with +Y up, placed by the object's world position
// and rotation (scale is ignored). The aspect ratio follows the Screen. Works without a renderer, so
// picking and screen placement run headless.
//
// Conventions for renderers: ViewMatrix() maps world space to a left-handed view space (+X right, +Y up,
// +Z forward, the camera at the origin). ProjectionMatrix() maps view space to OpenGL clip space: x and y
// in [-w, w] with y up, and z from -w at the near plane to +w at the far plane.
class Camera final : public Component {
public:
    // Vertical, degrees; perspective only.
    float GetFieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { FrameActivity::Assign(_fieldOfView, degrees); }
    float GetNearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    float GetFarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    bool IsOrthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the view's height in world units; orthographic only.
    float GetOrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { FrameActivity::Assign(_orthographicSize, size); }
    // Marks the camera Main() prefers, as a "MainCamera" tag would.
    bool IsMain() const { return _main; }
    void SetMain(bool main) { _main = main; }

    // Screen width over height.
    static float Aspect();
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // The ray through a screen point (pixels, origin bottom-left, y up; z ignored). It starts on the near
    // plane, so hit distances count from there.
    Ray ScreenPointToRay(glm::vec3 screenPoint) const;
    // x, y in pixels as ScreenPointToRay takes them; z = world units in front of the camera along its
    // forward (negative behind it, where x and y mean nothing).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // Whether the camera shows a world point: it projects inside the screen, beyond the near plane and
    // within the far plane.
    bool IsInView(glm::vec3 world) const;

    // The first active, enabled camera marked main in creation order, else the first active, enabled
    // camera; null when there is none. Valid for this frame only.
    static Camera* Main();

private:
    glm::vec3 ViewRayThrough(glm::vec2 ndc) const;

    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    bool _main = false;
};

} // namespace Engine
