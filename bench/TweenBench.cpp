/*
 * Times one Tweens::Advance over 1,000 endless move tweens, each on its own object. The engine is
 * reset before and after, so neither earlier objects nor these leak into another benchmark's
 * numbers.
 */
#include "engine/Core/Frame.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Advance1000Tweens(benchmark::State& state) {
    Engine::ResetAll();
    constexpr float FOREVER = 1.0e9f; // never finishes, so every iteration advances all 1,000
    for (int i = 0; i < 1000; ++i) {
        Engine::Transform& transform = Engine::GameObject::Create("Mover").GetTransform();
        Engine::Tweens::Move(transform, glm::vec3(static_cast<float>(i), 1.0f, 2.0f), FOREVER);
    }
    Engine::Tweens::Advance(1.0f / 60.0f, 1.0f / 60.0f); // every tween reads its start values once
    for (auto _ : state) {
        Engine::Tweens::Advance(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    // Counts tweens, not calls, so the reported rate is tweens advanced per second.
    state.SetItemsProcessed(state.iterations() * 1000);
    Engine::ResetAll();
}
BENCHMARK(BM_Advance1000Tweens);

} // namespace
