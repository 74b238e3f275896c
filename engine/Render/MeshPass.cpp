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
#include <cstddef>
#include <vector>

namespace Engine {
namespace {

constexpr const char* OUTLINE_WIDTH = "_OutlineWidth";
// A mesh's outline reaches a few pixels past its sphere, so a sphere just out of view may still show one.
constexpr float BOUNDS_MARGIN = 1.1f;

// Where the vertex stage reads each instance's values, after the mesh's position and normal.
constexpr GLuint MODEL_ATTRIBUTE = 2;
constexpr GLuint NORMAL_MATRIX_ATTRIBUTE = 6;
constexpr GLuint COLOR_ATTRIBUTE = 9;

} // namespace

MeshPass::MeshPass() : _shader(Shaders::MESH_VERTEX, Shaders::MESH_FRAGMENT) {
    glGenBuffers(1, &_instanceBuffer);
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &_instanceBuffer);
}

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
    CollectVisible(camera.ViewMatrix());
    GroupInstances();
    for (const Batch& batch : _batches)
        DrawBatch(batch, stats);
    glEnable(GL_BLEND);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
}

void MeshPass::CollectVisible(const glm::mat4& view) {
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
        const Material& material = renderer->GetMaterial();
        _visible.push_back({&mesh,
                            material.GetFloat(OUTLINE_WIDTH) * Canvas::ScaleFactor(),
                            material.GetColor().w >= 1.0f,
                            (view * model * glm::vec4(glm::vec3(mesh.Bounds()), 1.0f)).z,
                            0,
                            {model, glm::transpose(glm::inverse(glm::mat3(model))), material.GetColor()}});
    }
}

void MeshPass::GroupInstances() {
    // Opaque meshes first, nearest first, so the depth test turns away the hidden parts of those behind
    // before they shade; the translucent ones keep their order and blend over what lies behind them.
    const auto translucent = std::stable_partition(_visible.begin(), _visible.end(),
                                                   [](const VisibleMesh& draw) { return draw.opaque; });
    std::stable_sort(_visible.begin(), translucent,
                     [](const VisibleMesh& a, const VisibleMesh& b) { return a.depth < b.depth; });
    // Each kind of opaque mesh then draws all its instances at once, where its nearest one stood.
    std::vector<std::pair<const GpuMesh*, float>> kinds;
    for (auto draw = _visible.begin(); draw != translucent; ++draw) {
        const std::pair<const GpuMesh*, float> kind{draw->mesh, draw->outline};
        const auto found = std::find(kinds.begin(), kinds.end(), kind);
        draw->kind = static_cast<size_t>(found - kinds.begin());
        if (found == kinds.end())
            kinds.push_back(kind);
    }
    std::stable_sort(_visible.begin(), translucent,
                     [](const VisibleMesh& a, const VisibleMesh& b) { return a.kind < b.kind; });
    _instances.clear();
    _batches.clear();
    for (auto draw = _visible.begin(); draw != _visible.end(); ++draw) {
        const bool joins = !_batches.empty() && draw != translucent && _batches.back().mesh == draw->mesh &&
                           _batches.back().outline == draw->outline && _batches.back().opaque == draw->opaque;
        if (!joins)
            _batches.push_back({draw->mesh, draw->outline, draw->opaque, _instances.size(), 0});
        _instances.push_back(draw->instance);
        ++_batches.back().count;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)),
                 _instances.data(), GL_STREAM_DRAW);
}

void MeshPass::DrawBatch(const Batch& batch, RenderStats& stats) {
    // Opaque surfaces replace what they cover, so they draw without blending's read of the target.
    if (batch.opaque)
        glDisable(GL_BLEND);
    else
        glEnable(GL_BLEND);
    batch.mesh->Bind();
    PointAtInstances(batch.first);
    const auto count = static_cast<GLsizei>(batch.count);
    if (batch.outline > 0.0f) {
        // Only the hull's far side draws, so it shows as a rim around the silhouette.
        glCullFace(GL_FRONT);
        _shader.Set("uOutlinePixels", batch.outline);
        stats.triangles += batch.mesh->DrawInstances(count);
        ++stats.drawCalls;
    }
    glCullFace(GL_BACK);
    _shader.Set("uOutlinePixels", 0.0f);
    stats.triangles += batch.mesh->DrawInstances(count);
    ++stats.drawCalls;
}

void MeshPass::PointAtInstances(size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const auto attribute = [first](GLuint location, GLint floats, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(first * sizeof(Instance) + offset));
        glVertexAttribDivisor(location, 1);
    };
    for (GLuint column = 0; column < 4; ++column)
        attribute(MODEL_ATTRIBUTE + column, 4, offsetof(Instance, model) + column * sizeof(glm::vec4));
    for (GLuint column = 0; column < 3; ++column)
        attribute(NORMAL_MATRIX_ATTRIBUTE + column, 3,
                  offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3));
    attribute(COLOR_ATTRIBUTE, 4, offsetof(Instance, color));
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
