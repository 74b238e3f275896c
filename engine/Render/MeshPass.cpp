#include "engine/Render/MeshPass.h"

#include "engine/Core/Lifecycle.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Render/MeshLibrary.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Shaders.h"
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

constexpr const char* OUTLINE_WIDTH = "_OutlineWidth";
// A mesh's outline reaches a few pixels past its sphere, so a sphere just out of view may still show one.
constexpr float BOUNDS_MARGIN = 1.1f;

bool IsOpaque(const MeshRenderer& renderer) {
    return renderer.GetMaterial().GetColor().w >= 1.0f;
}

} // namespace

MeshPass::MeshPass() : _shader(Shaders::MESH_VERTEX, Shaders::MESH_FRAGMENT) {}

const GpuMesh& MeshPass::MeshFor(std::string_view name) {
    auto found = _meshes.find(name);
    if (found == _meshes.end())
        found = _meshes.emplace(std::string(name), std::make_unique<GpuMesh>(MeshLibrary::Get(name))).first;
    return *found->second;
}

void MeshPass::Draw(const Camera& camera, glm::vec2 viewportSize, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // Meshes are wound for a right-handed cross product pointing out; the view looks along +Z, which
    // shows those faces clockwise.
    glFrontFace(GL_CW);
    _shader.Use();
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // Each side of the clip volume is a sum or difference of the matrix's last row and another one.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        _viewPlanes[2 * axis] = rows[3] + rows[axis];
        _viewPlanes[2 * axis + 1] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : _viewPlanes)
        plane /= glm::length(glm::vec3(plane));
    _shader.Set("uViewProjection", viewProjection);
    _shader.Set("uToLight", -glm::normalize(DirectionalLight::SceneDirection()));
    _shader.Set("uViewportSize", viewportSize);
    const auto translucent = CollectVisible(camera.ViewMatrix());
    // Opaque surfaces replace what they cover, so they draw without blending's read of the target.
    glDisable(GL_BLEND);
    for (auto draw = _visible.begin(); draw != translucent; ++draw)
        DrawRenderer(*draw, stats);
    glEnable(GL_BLEND);
    for (auto draw = translucent; draw != _visible.end(); ++draw)
        DrawRenderer(*draw, stats);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
}

std::vector<MeshPass::VisibleMesh>::iterator MeshPass::CollectVisible(const glm::mat4& view) {
    _visible.clear();
    // Before any mesh of the list is looked up, so none it points to is dropped.
    if (_meshRevision != MeshLibrary::Revision()) {
        _meshes.clear();
        _meshRevision = MeshLibrary::Revision();
    }
    for (const Ref<Component>& ref : Lifecycle::AllComponents()) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(ref.Get());
        if (!renderer || !renderer->IsActiveAndEnabled())
            continue;
        const GpuMesh& mesh = MeshFor(renderer->GetMesh());
        const glm::mat4 model = renderer->GetTransform().GetLocalToWorldMatrix();
        // A mesh scaled to nothing (a pop-in tween's first frame) covers no pixel and has no normals.
        if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f || !IsInView(mesh, model))
            continue;
        const float depth = (view * model * glm::vec4(glm::vec3(mesh.Bounds()), 1.0f)).z;
        _visible.push_back({renderer, &mesh, model, depth});
    }
    // Opaque meshes first, nearest first, so the depth test turns away the hidden parts of those behind
    // before they shade; the translucent ones keep their order and blend over what lies behind them.
    const auto translucent = std::stable_partition(
        _visible.begin(), _visible.end(), [](const VisibleMesh& draw) { return IsOpaque(*draw.renderer); });
    std::stable_sort(_visible.begin(), translucent,
                     [](const VisibleMesh& a, const VisibleMesh& b) { return a.depth < b.depth; });
    return translucent;
}

void MeshPass::DrawRenderer(const VisibleMesh& draw, RenderStats& stats) {
    const MeshRenderer& renderer = *draw.renderer;
    const GpuMesh& mesh = *draw.mesh;
    const glm::mat4& model = draw.model;
    _shader.Set("uModel", model);
    _shader.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    _shader.Set("uColor", renderer.GetMaterial().GetColor());
    const float outline = renderer.GetMaterial().GetFloat(OUTLINE_WIDTH) * Canvas::ScaleFactor();
    if (outline > 0.0f) {
        // Only the hull's far side draws, so it shows as a rim around the silhouette.
        glCullFace(GL_FRONT);
        _shader.Set("uOutlinePixels", outline);
        stats.triangles += mesh.Draw();
        ++stats.drawCalls;
    }
    glCullFace(GL_BACK);
    _shader.Set("uOutlinePixels", 0.0f);
    stats.triangles += mesh.Draw();
    ++stats.drawCalls;
}

bool MeshPass::IsInView(const GpuMesh& mesh, const glm::mat4& model) const {
    const glm::vec4 bounds = mesh.Bounds();
    const glm::vec4 middle = model * glm::vec4(glm::vec3(bounds), 1.0f);
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = bounds.w * scale * BOUNDS_MARGIN;
    for (const glm::vec4& plane : _viewPlanes)
        if (glm::dot(plane, middle) < -radius)
            return false;
    return true;
}

} // namespace Engine
