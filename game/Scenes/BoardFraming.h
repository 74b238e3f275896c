#pragma once

#include "engine/Core/Component.h"

namespace Game {

// Keeps the board in view on any screen: the camera on this object keeps its designed vertical field of
// view, and widens it when the screen is too narrow for the board's width. Wider screens only gain room
// at the sides, so the board is never cut off.
class BoardFraming final : public Engine::Component {
public:
    // Vertical, degrees, as designed for a portrait phone.
    float fieldOfView = 60.0f;
    // Half the width that must stay in view, in world units at the board's plane: the lawn and the bushes
    // at the hedge's ends.
    float halfWidth = 3.6f;
    // World z of the board's plane.
    float boardDepth = 0.0f;

    void Awake() override { Frame(); }
    // Every frame, so a resized window is framed before anything picks or draws.
    void Update() override { Frame(); }

    // The vertical field of view for a screen aspect (width over height) at a distance from the board.
    float FieldOfViewFor(float aspect, float distance) const;

private:
    void Frame();
};

} // namespace Game
