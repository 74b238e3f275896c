#pragma once

#include "engine/Render/Material.h"
#include "engine/Render/Renderer.h"

#include <string>

namespace Engine {

// Draws one mesh, named by the generated-mesh library's name for it, with its own material instance.
class MeshRenderer : public Renderer {
public:
    const std::string& GetMesh() const { return _mesh; }
    void SetMesh(std::string mesh) { _mesh = std::move(mesh); }
    Material& GetMaterial() { return _material; }
    const Material& GetMaterial() const { return _material; }
    // Copies: the renderer's instance is its own.
    void SetMaterial(const Material& material) { _material = material; }

private:
    std::string _mesh;
    Material _material;
};

// A mesh whose pose the animator bends; drawn like any mesh.
class SkinnedMeshRenderer final : public MeshRenderer {};

} // namespace Engine
