#pragma once

#include "engine/Render/GpuMesh.h"
#include "engine/Render/RenderBackend.h"
#include "engine/Render/ShaderProgram.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Camera;
class MeshRenderer;

// Draws every active mesh renderer with soft toon light and, where its material's "_OutlineWidth" is
// above 0, an inverted-hull outline that many pixels wide on a 1080x1920 screen (scaled like the UI).
class MeshPass {
public:
    MeshPass();

    void Draw(const Camera& camera, glm::vec2 viewportSize, RenderStats& stats);

private:
    const GpuMesh& MeshFor(std::string_view name);
    void DrawRenderer(const MeshRenderer& renderer, RenderStats& stats);

    ShaderProgram _shader;
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> _meshes;
    uint64_t _meshRevision = 0;
};

} // namespace Engine
