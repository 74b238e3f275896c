/*
 * Gathers quads in a CPU-side vertex list and sends them to OpenGL in batches, using one index
 * buffer that never changes. Begin sets the matrix and the statistics target, Add appends quads,
 * and Flush uploads and draws them. Add flushes early when the next quad needs another program or
 * glyph texture, or when the list is full, which keeps the drawing order. The caller must end with
 * Flush, or the last quads are never drawn.
 */
#include "engine/Render/SpriteBatch.h"

#include "engine/Render/Shaders.h"

#include <cstddef>
#include <cstdint>

namespace Engine {
namespace {

// Records the buffer now bound to GL_ARRAY_BUFFER in the bound vertex array, so both must be bound
// first.
void Attribute(GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

SpriteBatch::SpriteBatch()
    : _shapes(Shaders::SPRITE_VERTEX, Shaders::SPRITE_FRAGMENT),
      _gears(Shaders::SPRITE_VERTEX, Shaders::SPRITE_GEAR_FRAGMENT) {
    std::vector<uint16_t> indices;
    indices.reserve(MAX_QUADS * 6);
    for (size_t quad = 0; quad < MAX_QUADS; ++quad) {
        // The largest index is 8192 * 4 - 1 = 32767, which fits 16 bits; MAX_QUADS above 16384
        // would wrap. Quad 3 yields 12, 13, 14, 12, 14, 15.
        const auto first = static_cast<uint16_t>(quad * 4);
        for (const uint16_t corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(first + corner));
    }
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    // The vertex array remembers this binding, so it must be bound before the index buffer, and
    // Flush need not bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    Attribute(0, 3, offsetof(SpriteVertex, position));
    Attribute(1, 2, offsetof(SpriteVertex, local));
    Attribute(2, 4, offsetof(SpriteVertex, color));
    Attribute(3, 4, offsetof(SpriteVertex, shape));
    glBindVertexArray(0);
    _vertices.reserve(MAX_QUADS * 4);
}

SpriteBatch::~SpriteBatch() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void SpriteBatch::Begin(const glm::mat4& viewProjection, RenderStats& stats) {
    // Quads not flushed before this point are dropped.
    _vertices.clear();
    _stats = &stats;
    for (const ShaderProgram* program : {&_gears, &_shapes}) {
        program->Use();
        program->Set("uViewProjection", viewProjection);
        program->Set("uAtlas", 0);
    }
    _program = &_shapes;
}

void SpriteBatch::Add(const Quad& quad, SpriteShape shape, GLuint texture) {
    // Only glyphs sample the texture, so other shapes can share a batch with them whatever texture
    // they pass.
    if (shape == SpriteShape::Glyph && texture != _texture) {
        Flush();
        _texture = texture;
    }
    if (const ShaderProgram& program = ProgramFor(shape); &program != _program) {
        Flush();
        _program = &program;
    }
    // Checked before appending, so a batch never outgrows the index buffer.
    if (_vertices.size() == MAX_QUADS * 4)
        Flush();
    for (SpriteVertex vertex : quad) {
        // The kind overwrites whatever the caller left in shape.x; the shader rounds it back to an
        // integer.
        vertex.shape.x = static_cast<float>(shape);
        _vertices.push_back(vertex);
    }
}

void SpriteBatch::Flush() {
    // Without a prior Begin there is nowhere to count, so nothing is drawn and the quads stay in
    // the list.
    if (_vertices.empty() || !_stats)
        return;
    _program->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // A fresh store each flush, so the driver never waits for the previous draw to finish reading.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(SpriteVertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    const size_t quads = _vertices.size() / 4;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    _stats->triangles += quads * 2;
    ++_stats->drawCalls;
    _vertices.clear();
}

const ShaderProgram& SpriteBatch::ProgramFor(SpriteShape shape) const {
    return shape == SpriteShape::Gear ? _gears : _shapes;
}

SpriteBatch::Quad SpriteBatch::ScreenRect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    // local and shape are left zero, for the caller to fill where the shape needs them.
    const auto corner = [color](glm::vec2 at) { return SpriteVertex{glm::vec3(at, 0.0f), {}, color, {}}; };
    return {corner(min), corner({max.x, min.y}), corner(max), corner({min.x, max.y})};
}

} // namespace Engine
