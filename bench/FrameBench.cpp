#include "engine/Core/Frame.h"
#include "engine/Core/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

class IdleComponent final : public Engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameWith1000IdleComponents(benchmark::State& state) {
    Engine::ResetAll();
    for (int i = 0; i < 1000; ++i)
        Engine::GameObject::Create("Idle").AddComponent<IdleComponent>();
    Engine::Step(1.0f / 60.0f); // runs every Start once
    for (auto _ : state)
        Engine::Step(1.0f / 60.0f);
    Engine::ResetAll();
}
BENCHMARK(BM_FrameWith1000IdleComponents);

} // namespace
