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

    void Draw(const Camera& camera, glm::vec2 viewportSize, RenderStats& stats);

private:
    struct VisibleMesh {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        // Along the view, to the middle of the mesh's bounds.
        float depth;
    };

    const GpuMesh& MeshFor(std::string_view name);
    // Fills the frame's draw list, in drawing order; returns where its translucent meshes start.
    std::vector<VisibleMesh>::iterator CollectVisible(const glm::mat4& view);
    void DrawRenderer(const VisibleMesh& draw, RenderStats& stats);
    bool IsInView(const GpuMesh& mesh, const glm::mat4& model) const;

    ShaderProgram _shader;
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> _meshes;
    uint64_t _meshRevision = 0;
    // The view's six sides as planes in world space, normals inward, set for each frame.
    std::array<glm::vec4, 6> _viewPlanes{};
    // Kept between frames, so a frame's list reuses the memory of the last.
    std::vector<VisibleMesh> _visible;
};

} // namespace Engine
