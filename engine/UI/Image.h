#pragma once

#include "engine/UI/Graphic.h"

namespace Engine {

// A filled rectangle in its colour, with rounded corners.
class Image final : public Graphic {
public:
    // Reference units; 0 draws square corners.
    float GetCornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }

private:
    float _cornerRadius = 0.0f;
};

} // namespace Engine
