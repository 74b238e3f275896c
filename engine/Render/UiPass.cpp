/*
 * Turns the active screen canvases into sorted lists of graphics and draws them as quads through
 * the sprite batch. Draw walks each root canvas's object tree with Collect, which multiplies alpha
 * on the way down and opens a new group wherever a nested canvas overrides sorting. The groups are
 * then sorted, and each graphic becomes one image quad or a run of glyph quads. The groups hold
 * raw pointers to graphics, which are read only within the same Draw call.
 */
#include "engine/Render/UiPass.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/Screen.h"
#include "engine/Render/Font.h"
#include "engine/Render/SpriteBatch.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// x: 0 left, 0.5 centre, 1 right; y: 0 upper, 0.5 middle, 1 lower.
glm::vec2 AlignmentFactors(TextAlignment alignment) {
    // Relies on the enumerators running row by row, three to a row: value 5 gives 5 % 3 = 2 and 5
    // / 3 = 1, so (1, 0.5), middle right.
    const auto index = static_cast<int>(alignment);
    return {0.5f * static_cast<float>(index % 3), 0.5f * static_cast<float>(index / 3)};
}

// How much the element's own scale and its parents' enlarge it.
float ElementScale(const Graphic& graphic) {
    const glm::vec3 scale = graphic.GetTransform().GetLossyScale();
    // The smaller axis decides, so a scale of (2, 1.5) enlarges by 1.5; abs keeps a mirrored
    // element's size positive.
    return std::min(std::abs(scale.x), std::abs(scale.y));
}

glm::vec4 WithAlpha(glm::vec4 color, float alpha) {
    return {color.x, color.y, color.z, color.w * alpha};
}

} // namespace

void UiPass::Draw(SpriteBatch& batch, Font& font, RenderStats& stats) {
    _groups.clear();
    for (const Ref<Component>& ref : Lifecycle::AllComponents()) {
        const auto* canvas = dynamic_cast<const Canvas*>(ref.Get());
        // Nested canvases are skipped here because Collect reaches them through their root;
        // drawing them here too would double them.
        if (!canvas || !canvas->IsRootCanvas() || !canvas->IsActiveAndEnabled() ||
            canvas->GetRenderMode() == RenderMode::WorldSpace)
            continue;
        _groups.push_back({canvas->GetSortingLayerId(), canvas->GetSortingOrder(), {}});
        Collect(canvas->GetGameObject(), *canvas, _groups.size() - 1, 1.0f);
    }
    // Stability matters: groups with equal layer and order keep the order in which they were
    // collected.
    std::stable_sort(_groups.begin(), _groups.end(), [](const Group& a, const Group& b) {
        return std::pair(a.sortingLayerId, a.sortingOrder) < std::pair(b.sortingLayerId, b.sortingOrder);
    });
    // All quads lie at depth 0, so order alone decides what covers what. The test is still off
    // when Draw returns.
    glDisable(GL_DEPTH_TEST);
    const auto width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    // One unit is one pixel, with the origin at the lower left and y upwards.
    batch.Begin(glm::ortho(0.0f, width, 0.0f, height, -1.0f, 1.0f), stats);
    for (const Group& group : _groups) {
        for (const auto& [graphic, alpha] : group.graphics) {
            if (const auto* image = dynamic_cast<const Image*>(graphic))
                AddImage(*image, alpha, batch);
            else if (const auto* text = dynamic_cast<const Text*>(graphic))
                AddText(*text, alpha, batch, font);
        }
    }
    batch.Flush();
}

// The group is passed as an index, since a push to _groups further down may move the vector's
// storage and break a reference. Group and alpha are by-value copies, so a change made for one
// branch does not reach its siblings.
void UiPass::Collect(const GameObject& object, const Canvas& canvas, size_t group, float alpha) {
    if (!object.IsActiveSelf() || object.IsDestroyRequested())
        return;
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. A disabled group leaves alpha as it
    // was.
    if (const auto* fade = object.GetComponent<CanvasGroup>(); fade && fade->IsEnabled())
        alpha *= fade->GetAlpha();
    // The root's own canvas is found on the first call and must not count as nested. A disabled
    // nested canvas hides its whole subtree.
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && nested != &canvas) {
        if (!nested->IsEnabled())
            return;
        if (nested->GetOverrideSorting()) {
            _groups.push_back({nested->GetSortingLayerId(), nested->GetSortingOrder(), {}});
            group = _groups.size() - 1;
        }
    }
    // Added before the children are visited, which puts a parent beneath them.
    for (const Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->IsEnabled())
            _groups[group].graphics.push_back({graphic, alpha});
    const Transform& transform = object.GetTransform();
    for (size_t i = 0; i < transform.GetChildCount(); ++i)
        Collect(transform.GetChild(i).GetGameObject(), canvas, group, alpha);
}

void UiPass::AddImage(const Image& image, float alpha, SpriteBatch& batch) {
    const Rect rect = image.GetScreenRect();
    const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
    const glm::vec2 halfSize = rect.Size() * 0.5f;
    const float radius = image.GetCornerRadius() * Canvas::ScaleFactor() * ElementScale(image);
    SpriteBatch::Quad quad = SpriteBatch::ScreenRect(rect.min, rect.max, WithAlpha(image.GetColor(), alpha));
    for (SpriteVertex& corner : quad) {
        // For a rect from (100, 100) to (300, 140) the centre is (200, 120), so the first corner
        // gets (-100, -20) and the half size is (100, 20). The rasteriser interpolates these into
        // each pixel's offset.
        corner.local = glm::vec2(corner.position) - centre;
        corner.shape = {0.0f, halfSize.x, halfSize.y, radius};
    }
    batch.Add(quad, image.GetShape() == ImageShape::Gear ? SpriteShape::Gear : SpriteShape::RoundedRect);
}

void UiPass::AddText(const Text& text, float alpha, SpriteBatch& batch, Font& font) {
    if (text.GetText().empty())
        return;
    const Rect rect = text.GetScreenRect();
    const float pixelSize = text.GetFontSize() * Canvas::ScaleFactor() * ElementScale(text);
    // Also catches an element scaled to zero, before an atlas is requested for it.
    if (pixelSize < 1.0f)
        return;
    const FontAtlas& atlas = font.AtlasFor(pixelSize);
    const glm::vec2 align = AlignmentFactors(text.GetAlignment());
    // The origin below sits at the same horizontal fraction of the rect as align.x. Vertically the
    // spare height is shared out: a block 20 tall in a rect 50 tall, aligned to the middle, starts
    // 15 below the top.
    const TextBlock block = font.Layout(text.GetText(), pixelSize, atlas, rect.Size().x, align.x);
    // Whole pixels keep small text sharp.
    const glm::vec2 origin = glm::round(glm::vec2(rect.min.x + rect.Size().x * align.x,
                                                  rect.max.y - (rect.Size().y - block.size.y) * align.y));
    for (const GlyphQuad& glyph : block.glyphs) {
        SpriteBatch::Quad quad = SpriteBatch::ScreenRect(origin + glyph.min, origin + glyph.max,
                                                         WithAlpha(text.GetColor(), alpha));
        // Must follow the corner order of ScreenRect, or the glyph comes out twisted or mirrored.
        quad[0].local = glyph.uvMin;
        quad[1].local = {glyph.uvMax.x, glyph.uvMin.y};
        quad[2].local = glyph.uvMax;
        quad[3].local = {glyph.uvMin.x, glyph.uvMax.y};
        batch.Add(quad, SpriteShape::Glyph, atlas.texture);
    }
}

} // namespace Engine
