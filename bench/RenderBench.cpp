#include "BootedGame.h"

#include "engine/Core/Frame.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Camera.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GlApi.h"
#include "engine/Render/GlRenderBackend.h"
#include "engine/Render/MeshRenderer.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

// The engine as at process start, and left so.
struct FreshEngine {
    FreshEngine() { Engine::ResetAll(); }
    ~FreshEngine() { Engine::ResetAll(); }
    FreshEngine(const FreshEngine&) = delete;
    FreshEngine& operator=(const FreshEngine&) = delete;
};

// An offscreen window at a phone's full size, which the Screen follows, and a renderer on its context.
struct Offscreen {
    Engine::Window window{Engine::WindowOptions{"bench", WIDTH, HEIGHT, false}};
    Engine::GlRenderBackend renderer;
};

// glFinish makes the GPU's work count in the frame's time, not in a later one; the benchmarks time the wall
// clock, since Mesa's rasteriser works on threads of its own.
void RenderFrame(Engine::GlRenderBackend& renderer) {
    renderer.Render();
    glFinish();
}

void ReportStats(benchmark::State& state, const Engine::GlRenderBackend& renderer) {
    state.counters["triangles"] = static_cast<double>(renderer.GetLastFrameStats().triangles);
    state.counters["draw_calls"] = static_cast<double>(renderer.GetLastFrameStats().drawCalls);
}

void BM_ClearOnlyFrame(benchmark::State& state) {
    const FreshEngine engine;
    Offscreen offscreen;
    for (auto _ : state)
        RenderFrame(offscreen.renderer);
    ReportStats(state, offscreen.renderer);
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest authored stage as a player sees it once the camera has come in: board, tray, plate and gear;
// with smooth edges (/1) as the game draws it, and without them (/0) for what the pass costs.
void BM_FrameOfTheLargestAuthoredStage(benchmark::State& state) {
    constexpr int SETTLE_FRAMES = 3 * 60;
    const BootedGame game;
    Offscreen offscreen;
    offscreen.renderer.SetSmoothEdges(state.range(0) != 0);
    const StageRef largest = LargestAuthoredStage();
    BootedGame::StartStage(largest);
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame)
        Engine::Step(1.0f / 60.0f);
    for (auto _ : state)
        RenderFrame(offscreen.renderer);
    ReportStats(state, offscreen.renderer);
    state.counters["nodes"] = static_cast<double>(largest.nodes);
}
BENCHMARK(BM_FrameOfTheLargestAuthoredStage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameWith100OutlinedMeshes(benchmark::State& state) {
    const FreshEngine engine;
    Offscreen offscreen;
    Engine::GameObject& eye = Engine::GameObject::Create("Main Camera");
    eye.GetTransform().SetPosition({0.0f, 0.0f, -20.0f});
    eye.AddComponent<Engine::Camera>();
    const char* meshes[] = {"Sphere", "Cube", "Cylinder"};
    for (int i = 0; i < 100; ++i) {
        Engine::GameObject& object = Engine::GameObject::Create("Mesh");
        object.GetTransform().SetPosition(
            {static_cast<float>(i % 10) * 1.6f - 7.2f, static_cast<float>(i / 10) * 1.6f - 7.2f, 0.0f});
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(meshes[i % 3]);
        renderer.SetMaterial(Engine::Material("Toon", {0.9f, 0.5f, 0.6f, 1.0f}));
        renderer.GetMaterial().SetFloat("_OutlineWidth", 4.0f);
    }
    for (auto _ : state)
        RenderFrame(offscreen.renderer);
    ReportStats(state, offscreen.renderer);
}
BENCHMARK(BM_FrameWith100OutlinedMeshes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
