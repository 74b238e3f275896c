#pragma once

#include <glm/glm.hpp>

namespace App::Editor {

// Where the editor's windows stand over the board: two fixed columns at the window's sides, each split in
// two, so the middle stays free for the board at any window size. In display units, y down, as ImGui's.
struct PanelLayout {
    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 size{0.0f};
    };

    static constexpr float COLUMN_SHARE = 0.24f;
    static constexpr float COLUMN_MIN_WIDTH = 280.0f;
    static constexpr float COLUMN_MAX_WIDTH = 420.0f;
    // A narrow window still keeps this share of its width for the board.
    static constexpr float BOARD_MIN_SHARE = 0.4f;
    static constexpr float STAGES_HEIGHT_SHARE = 0.5f;
    static constexpr float INSPECTOR_HEIGHT_SHARE = 0.7f;

    // Left column: the stage picker over the tools.
    Rect stages;
    Rect tools;
    // Right column: the inspector over the live check.
    Rect inspector;
    Rect check;
    // What the columns leave of the window.
    Rect board;

    static PanelLayout For(glm::vec2 display);
};

} // namespace App::Editor
