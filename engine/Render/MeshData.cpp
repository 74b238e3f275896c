/*
 * Builds an indexed triangle list, skipping triangles of almost no area.
 */
#include "engine/Render/MeshData.h"

namespace Engine {

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    const glm::vec3 pa = vertices.at(a).position;
    const glm::vec3 face = glm::cross(vertices.at(b).position - pa, vertices.at(c).position - pa);
    if (glm::dot(face, face) < 1e-12f)
        return;
    // The corners' order makes the face point away from outward; swapping two of them turns it
    // round.
    if (glm::dot(face, outward) < 0.0f)
        std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

uint32_t MeshData::AddVertex(glm::vec3 position, glm::vec3 normal) {
    vertices.push_back({position, normal});
    return static_cast<uint32_t>(vertices.size() - 1);
}

} // namespace Engine
