#pragma once

#include "engine/Core/GameObject.h"
#include "engine/Physics/Camera.h"
#include "engine/Platform/Window.h"
#include "engine/Render/GlRenderBackend.h"
#include "support/EngineTest.h"

#include <glm/glm.hpp>

#include <functional>

// A real GL renderer on an offscreen window at the portrait default, a main camera at (0, 0, -10)
// looking along +Z, and helpers that judge what the frame shows.
class RenderTest : public EngineTest {
public:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;
    // The pixel on the camera's axis.
    static constexpr glm::ivec2 CENTRE{WIDTH / 2, HEIGHT / 2};
    static constexpr glm::vec4 CLEAR{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    RenderTest() {
        renderer.SetClearColor(CLEAR);
        Engine::GameObject& eye = Engine::GameObject::Create("Main Camera");
        eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &eye.AddComponent<Engine::Camera>();
        camera->SetMain(true);
    }

    Engine::PixelImage Frame() { return renderer.RenderToImage(); }

    // Pixels within the rectangle (inclusive) that pass the test.
    static int Count(const Engine::PixelImage& image, glm::ivec2 min, glm::ivec2 max,
                     const std::function<bool(glm::u8vec4)>& test) {
        int count = 0;
        for (int y = min.y; y <= max.y; ++y)
            for (int x = min.x; x <= max.x; ++x)
                count += test(image.At(x, y)) ? 1 : 0;
        return count;
    }
    static bool IsClear(glm::u8vec4 pixel) { return pixel.x > 250 && pixel.y > 250 && pixel.z > 250; }
    // Red clearly above green and blue.
    static bool IsReddish(glm::u8vec4 pixel) {
        return pixel.x > 120 && pixel.x > 2 * pixel.y && pixel.x > 2 * pixel.z;
    }
    static int Brightness(glm::u8vec4 pixel) { return pixel.x + pixel.y + pixel.z; }

    Engine::Window window{Engine::WindowOptions{"render test", WIDTH, HEIGHT, false}};
    Engine::GlRenderBackend renderer;
    Engine::Camera* camera = nullptr;
};
