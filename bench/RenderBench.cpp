#include "engine/Core/Frame.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/Camera.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GlApi.h"
#include "engine/Render/GlRenderBackend.h"
#include "engine/Render/MeshRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

// One offscreen window for the whole run: contexts are slow to make, and both cases share the same setup.
struct Stage {
    Stage() {
        Engine::ResetAll();
        window = std::make_unique<Engine::Window>(Engine::WindowOptions{"bench", WIDTH, HEIGHT, false});
        renderer = std::make_unique<Engine::GlRenderBackend>();
    }
    ~Stage() { Engine::ResetAll(); }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderBackend> renderer;
};

// glFinish makes the GPU's work count in the frame's time, not in a later one.
void RenderFrame(Engine::GlRenderBackend& renderer) {
    renderer.Render();
    glFinish();
}

void BM_ClearOnlyFrame(benchmark::State& state) {
    Stage stage;
    for (auto _ : state)
        RenderFrame(*stage.renderer);
    state.counters["triangles"] = static_cast<double>(stage.renderer->GetLastFrameStats().triangles);
}
BENCHMARK(BM_ClearOnlyFrame)->Unit(benchmark::kMillisecond);

void BM_FrameWith100OutlinedMeshes(benchmark::State& state) {
    Stage stage;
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
        RenderFrame(*stage.renderer);
    state.counters["triangles"] = static_cast<double>(stage.renderer->GetLastFrameStats().triangles);
    state.counters["draw_calls"] = static_cast<double>(stage.renderer->GetLastFrameStats().drawCalls);
}
BENCHMARK(BM_FrameWith100OutlinedMeshes)->Unit(benchmark::kMillisecond);

} // namespace
