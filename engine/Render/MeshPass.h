#pragma once

#include "engine/Render/GpuMesh.h"
#include "engine/Render/RenderBackend.h"
#include "engine/Render/ShaderProgram.h"

#include <glm/glm.hpp>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Camera;
class MeshRenderer;

// Draws every active mesh renderer with soft toon light and, where its material's "_OutlineWidth" is
// above 0, an inverted-hull outline that many pixels wide on a 1080x1920 screen (scaled like the UI).
// A mesh wholly outside the camera's view is skipped, so scenery out of sight costs no vertex work.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void Draw(const Camera& camera, glm::vec2 viewportSize, RenderStats& stats);

private:
    // What the vertex stage reads of each drawn renderer.
    struct Instance {
        glm::mat4 model;
        glm::mat3 normalMatrix;
        glm::vec4 color;
    };
    struct VisibleMesh {
        const GpuMesh* mesh;
        float outline;
        bool opaque;
        // Along the view, to the middle of the mesh's bounds.
        float depth;
        // The opaque mesh's place among the frame's kinds of mesh and outline.
        size_t kind;
        Instance instance;
    };
    // Consecutive instances of one mesh with one outline, drawn in one call (two with the outline).
    struct Batch {
        const GpuMesh* mesh;
        float outline;
        bool opaque;
        size_t first;
        size_t count;
    };

    const GpuMesh& MeshFor(std::string_view name);
    void CollectVisible(const glm::mat4& view);
    // Orders the frame's meshes for drawing, groups them into batches and uploads their instances.
    void GroupInstances();
    void DrawBatch(const Batch& batch, RenderStats& stats);
    // Points the bound mesh's instance attributes at the uploaded instances from first on.
    void PointAtInstances(size_t first) const;
    bool IsInView(const GpuMesh& mesh, const glm::mat4& model) const;

    ShaderProgram _shader;
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> _meshes;
    uint64_t _meshRevision = 0;
    // The view's six sides as planes in world space, normals inward, set for each frame.
    std::array<glm::vec4, 6> _viewPlanes{};
    // Kept between frames, so a frame's lists reuse the memory of the last.
    std::vector<VisibleMesh> _visible;
    std::vector<Instance> _instances;
    std::vector<Batch> _batches;
    GLuint _instanceBuffer = 0;
};

} // namespace Engine
