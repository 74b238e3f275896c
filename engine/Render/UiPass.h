#pragma once

#include "engine/Render/RenderBackend.h"

#include <cstddef>
#include <vector>

namespace Engine {

class Canvas;
class Font;
class GameObject;
class Graphic;
class Image;
class SpriteBatch;
class Text;

// Draws every screen canvas over the scene: canvases by sorting layer, then order, then creation;
// within a canvas its elements depth first, so a child draws over its parent.
class UiPass {
public:
    void Draw(SpriteBatch& batch, Font& font, RenderStats& stats);

private:
    // A graphic with the alpha of the canvas groups above it.
    struct Faded {
        const Graphic* graphic;
        float alpha;
    };
    // The graphics that draw with one sorting: a root canvas, or a nested canvas that overrides sorting.
    struct Group {
        int sortingLayerId = 0;
        int sortingOrder = 0;
        std::vector<Faded> graphics;
    };

    void Collect(const GameObject& object, const Canvas& canvas, size_t group, float alpha);
    static void AddImage(const Image& image, float alpha, SpriteBatch& batch);
    static void AddText(const Text& text, float alpha, SpriteBatch& batch, Font& font);

    std::vector<Group> _groups;
};

} // namespace Engine
