#pragma once

#include "engine/Render/GlApi.h"
#include "engine/Render/MeshData.h"

namespace Engine {

// A mesh uploaded once into GL buffers: positions at attribute 0, normals at attribute 1; attributes from 2
// on are the drawer's, per instance.
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Binds the mesh's vertex arrays, so per-instance attributes can be pointed into them.
    void Bind() const { glBindVertexArray(_vertexArray); }
    // Draws count instances of the bound mesh; returns the triangles drawn.
    size_t DrawInstances(GLsizei count) const;
    // A sphere around every vertex, in the mesh's own space: xyz its middle, w its radius.
    glm::vec4 Bounds() const { return _bounds; }

private:
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLsizei _indexCount = 0;
    glm::vec4 _bounds{0.0f};
};

} // namespace Engine
