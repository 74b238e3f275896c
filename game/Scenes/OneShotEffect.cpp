#include "Scenes/OneShotEffect.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Time.h"
#include "engine/Render/ParticleSystem.h"

namespace Game {
namespace {

void BurstAll(Engine::Transform& transform) {
    if (auto* particles = transform.GetGameObject().GetComponent<Engine::ParticleSystem>())
        particles->Play();
    for (size_t child = 0; child < transform.GetChildCount(); ++child)
        BurstAll(transform.GetChild(child));
}

} // namespace

void OneShotEffect::Start() {
    // Started a frame after it was made, so whoever made it has given the bursts their colour.
    BurstAll(GetTransform());
}

void OneShotEffect::Update() {
    _age += Engine::Time::DeltaTime();
    if (_age >= lifetime)
        Engine::Destroy(GetGameObject());
}

} // namespace Game
