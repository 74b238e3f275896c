#pragma once

#include "engine/Core/Component.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"

#include <vector>

namespace GamePlay {

// The merged flower the middle flower of a match leaves behind; it only takes on the colour.
class MatchedFlower final : public Engine::Component {
public:
    static constexpr float OUTLINE_WIDTH = 4.0f;

    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> skinnedRenderers;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;

    // Every mesh takes the material with outline width 4; every effect starts in its colour.
    void UpdateMaterials(const Engine::Material& material);
};

} // namespace GamePlay
