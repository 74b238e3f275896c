#pragma once

#include "engine/Render/GlApi.h"
#include "engine/Render/RenderBackend.h"
#include "engine/Render/ShaderProgram.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace Engine {

// How the sprite shader fills a quad; SpriteVertex::local means something different for each.
enum class SpriteShape {
    Plain = 0,
    // local: pixels from the centre; shape.yz: half size, shape.w: corner radius.
    RoundedRect = 1,
    // local: atlas coordinates.
    Glyph = 2,
    // local: -1..1 across the quad; fades out towards the rim.
    Disc = 3,
    // local: pixels from the centre; shape.yz: half size.
    Gear = 4,
    // local: -1..1 across the quad; solid to a rim one pixel soft.
    Dot = 5,
};

struct SpriteVertex {
    glm::vec3 position{0.0f};
    glm::vec2 local{0.0f};
    glm::vec4 color{1.0f};
    glm::vec4 shape{0.0f};
};

// Collects flat quads and draws them in as few calls as their textures and programs allow, in the order
// added. Gears draw with a program of their own (see Shaders::SPRITE_GEAR_FRAGMENT).
class SpriteBatch {
public:
    using Quad = std::array<SpriteVertex, 4>;

    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Starts a run of quads drawn through viewProjection; what is drawn counts into stats.
    void Begin(const glm::mat4& viewProjection, RenderStats& stats);
    // Corners in order around the quad. texture matters for glyphs only.
    void Add(const Quad& quad, SpriteShape shape, GLuint texture = 0);
    // Draws everything added since the last flush.
    void Flush();

    // A quad whose corners are the rectangle's, in pixels, at depth 0.
    static Quad ScreenRect(glm::vec2 min, glm::vec2 max, glm::vec4 color);

private:
    static constexpr size_t MAX_QUADS = 8192;

    const ShaderProgram& ProgramFor(SpriteShape shape) const;

    ShaderProgram _shapes;
    ShaderProgram _gears;
    // The program of the quads collected since the last flush.
    const ShaderProgram* _program = &_shapes;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _texture = 0;
    std::vector<SpriteVertex> _vertices;
    RenderStats* _stats = nullptr;
};

} // namespace Engine
