#pragma once

#include <glm/vec4.hpp>

namespace Modules::UI::ScreenManager {

// The look every pop-up screen shares, so screens stay one family. Sizes in reference units (1080 x 1920).
struct ScreenStyle {
    static constexpr glm::vec4 BACKDROP_COLOR{0.0f, 0.0f, 0.0f, 0.6f};
    static constexpr glm::vec4 PANEL_COLOR{0.97f, 0.98f, 1.0f, 1.0f};
    static constexpr glm::vec4 TITLE_COLOR{0.1f, 0.12f, 0.16f, 1.0f};
    static constexpr float PANEL_CORNER_RADIUS = 40.0f;
    static constexpr float TITLE_FONT_SIZE = 64.0f;
    static constexpr glm::vec4 BODY_COLOR{0.24f, 0.27f, 0.32f, 1.0f};
    static constexpr float BODY_FONT_SIZE = 40.0f;
};

} // namespace Modules::UI::ScreenManager
