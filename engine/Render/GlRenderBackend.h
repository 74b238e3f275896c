#pragma once

#include "engine/Render/PixelImage.h"
#include "engine/Render/RenderBackend.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class AntiAliasPass;
class EffectPass;
class Font;
class MeshPass;
class SpriteBatch;
class UiPass;

// Draws frames with OpenGL 3.3 core (GLES 3.0 compatible): meshes, then lines, trails, labels and
// particles, smoothed along their edges, then the UI. Needs a current context (a Window's) for its whole
// life.
class GlRenderBackend final : public RenderBackend {
public:
    // Throws std::runtime_error when a shader does not build or the font cannot be read.
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // Into the window's framebuffer.
    void Render() override;
    RenderStats GetLastFrameStats() const override { return _stats; }

    // What shows where nothing is drawn.
    void SetClearColor(glm::vec4 color) { _clearColor = color; }
    // On by default; off draws the 3D view straight onto the target, for devices that cannot spare the pass,
    // and frees the pass's own target.
    void SetSmoothEdges(bool smooth);
    // Renders the frame at the Screen's size into an offscreen framebuffer and reads it back.
    // Throws std::runtime_error when the driver refuses the framebuffer.
    PixelImage RenderToImage();
    // Drawn last in every frame, over the UI and into the same target (developer tools); empty for none.
    void SetOverlay(std::function<void()> overlay) { _overlay = std::move(overlay); }

private:
    glm::vec4 _clearColor{0.92f, 0.94f, 0.90f, 1.0f};
    RenderStats _stats;
    std::unique_ptr<Font> _font;
    std::unique_ptr<SpriteBatch> _batch;
    std::unique_ptr<MeshPass> _meshes;
    std::unique_ptr<EffectPass> _effects;
    std::unique_ptr<UiPass> _ui;
    std::unique_ptr<AntiAliasPass> _antiAlias;
    bool _smoothEdges = true;
    std::function<void()> _overlay;
};

} // namespace Engine
