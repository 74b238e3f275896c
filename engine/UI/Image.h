#pragma once

#include "engine/UI/Graphic.h"

namespace Engine {

// What an image fills its rectangle with.
enum class ImageShape {
    RoundedRect,
    // A cog of eight teeth round a hole, as wide as the rectangle's shorter side; the settings icon.
    Gear,
};

// A filled rectangle in its colour, with rounded corners, or a built-in icon in its colour.
class Image final : public Graphic {
public:
    ImageShape GetShape() const { return _shape; }
    void SetShape(ImageShape shape) { _shape = shape; }
    // Reference units; 0 draws square corners.
    float GetCornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }

private:
    ImageShape _shape = ImageShape::RoundedRect;
    float _cornerRadius = 0.0f;
};

} // namespace Engine
