#pragma once

#include "engine/Core/Object.h"
#include "engine/Render/RenderBackend.h"

#include <glm/glm.hpp>

#include <map>
#include <tuple>
#include <vector>

namespace Engine {

class Camera;
class Font;
class LineRenderer;
class ParticleSystem;
class SpriteBatch;
class TextMesh;
class TrailRenderer;

// Draws the world's flat things over the meshes, by sorting layer and order: line strokes, trail ribbons
// and particles facing the camera, and text labels standing in their objects' planes.
class EffectPass {
public:
    void Draw(const Camera& camera, SpriteBatch& batch, Font& font, RenderStats& stats);

private:
    struct TrailPoint {
        glm::vec3 position{0.0f};
        float time = 0.0f;
    };
    using TrailKey = std::tuple<uint32_t, uint32_t>;

    void AddLine(const LineRenderer& line, SpriteBatch& batch) const;
    void AddParticles(const ParticleSystem& particles, SpriteBatch& batch) const;
    void AddLabel(const TextMesh& label, SpriteBatch& batch, Font& font) const;
    void AddTrail(const TrailRenderer& trail, SpriteBatch& batch);
    // Forgets the trails of destroyed renderers.
    void DropDeadTrails();

    glm::vec3 _cameraPosition{0.0f};
    glm::vec3 _cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 _cameraUp{0.0f, 1.0f, 0.0f};
    glm::vec3 _cameraForward{0.0f, 0.0f, 1.0f};
    bool _orthographic = false;
    std::map<TrailKey, std::vector<TrailPoint>> _trails;
};

} // namespace Engine
