#include "engine/Render/GlRenderBackend.h"

#include "engine/Input/Screen.h"
#include "engine/Physics/Camera.h"
#include "engine/Render/AntiAliasPass.h"
#include "engine/Render/EffectPass.h"
#include "engine/Render/Font.h"
#include "engine/Render/GlApi.h"
#include "engine/Render/MeshPass.h"
#include "engine/Render/SpriteBatch.h"
#include "engine/Render/UiPass.h"

#include <stdexcept>

namespace Engine {
namespace {

// A colour target of one size, with depth when asked, bound while it lives.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height, bool withDepth) {
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(2, _renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, _renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _renderbuffers[0]);
        if (withDepth) {
            glBindRenderbuffer(GL_RENDERBUFFER, _renderbuffers[1]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      _renderbuffers[1]);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Release();
            throw std::runtime_error("the driver refuses an offscreen framebuffer");
        }
    }
    ~OffscreenTarget() { Release(); }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

private:
    void Release() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(2, _renderbuffers);
    }

    GLuint _framebuffer = 0;
    GLuint _renderbuffers[2] = {0, 0};
};

} // namespace

GlRenderBackend::GlRenderBackend()
    : _font(std::make_unique<Font>()), _batch(std::make_unique<SpriteBatch>()),
      _meshes(std::make_unique<MeshPass>()), _effects(std::make_unique<EffectPass>()),
      _ui(std::make_unique<UiPass>()), _antiAlias(std::make_unique<AntiAliasPass>()) {}

GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::Render() {
    _stats = {};
    const glm::ivec2 size(Screen::Width(), Screen::Height());
    if (_smoothEdges)
        _antiAlias->Begin(size);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glClearColor(_clearColor.x, _clearColor.y, _clearColor.z, _clearColor.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // The frame's own alpha stays opaque, so a screenshot shows what the window shows.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (const Camera* camera = Camera::Main()) {
        _meshes->Draw(*camera, glm::vec2(size), _stats);
        _effects->Draw(*camera, *_batch, *_font, _stats);
    }
    if (_smoothEdges)
        _antiAlias->Resolve();
    // The UI draws its own smooth edges, so it goes on after the filter, which would only soften its text.
    glEnable(GL_BLEND);
    _ui->Draw(*_batch, *_font, _stats);
    if (_overlay)
        _overlay();
}

void GlRenderBackend::SetSmoothEdges(bool smooth) {
    _smoothEdges = smooth;
    if (!smooth)
        _antiAlias->Release();
}

PixelImage GlRenderBackend::RenderToImage() {
    PixelImage image{Screen::Width(), Screen::Height(), {}};
    // Smoothed, the world is drawn with the pass's own depth, and nothing drawn after it tests depth.
    const OffscreenTarget target(image.width, image.height, !_smoothEdges);
    Render();
    // Only now: the frame's drawing needs most memory, and the picture need not add to it.
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

} // namespace Engine
