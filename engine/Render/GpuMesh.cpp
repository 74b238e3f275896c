/*
 * Copies a mesh into GL buffers once and draws from them afterwards, without keeping the MeshData.
 * The vertex array remembers the buffers and their layout, so a drawer calls Bind, points its
 * instance attributes, then calls DrawInstances.
 */
#include "engine/Render/GpuMesh.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace Engine {
namespace {

// The sphere about the box around the vertices: not the tightest, but one pass and never too small.
glm::vec4 BoundsOf(const MeshData& mesh) {
    // Without vertices, low and high would keep their extreme starting values and give a
    // meaningless middle.
    if (mesh.vertices.empty())
        return glm::vec4(0.0f);
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const MeshVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    // Vertices at x = -1 and x = 3 alone give a middle of 1 and a radius of 2.
    const glm::vec3 middle = 0.5f * (low + high);
    float radius = 0.0f;
    for (const MeshVertex& vertex : mesh.vertices)
        radius = std::max(radius, glm::distance(middle, vertex.position));
    return {middle, radius};
}

} // namespace

GpuMesh::GpuMesh(const MeshData& mesh)
    : _indexCount(static_cast<GLsizei>(mesh.indices.size())), _bounds(BoundsOf(mesh)) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound already.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // Unbinding keeps later index buffer bindings from changing this mesh.
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

// Draws whichever vertex array is bound, so Bind must come first. 36 indices and 10 instances
// return 120 triangles.
size_t GpuMesh::DrawInstances(GLsizei count) const {
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, count);
    return static_cast<size_t>(_indexCount / 3) * static_cast<size_t>(count);
}

} // namespace Engine
