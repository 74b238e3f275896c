#include "app/Editor/PanelLayout.h"

#include <algorithm>
#include <cmath>

namespace App::Editor {
namespace {

// A column of width at x, split at share of its height into top and bottom.
void SplitColumn(float x, float width, float height, float share, PanelLayout::Rect& top,
                 PanelLayout::Rect& bottom) {
    const float topHeight = std::floor(height * share);
    top = {{x, 0.0f}, {width, topHeight}};
    bottom = {{x, topHeight}, {width, height - topHeight}};
}

} // namespace

PanelLayout PanelLayout::For(glm::vec2 display) {
    const float widest = display.x * (1.0f - BOARD_MIN_SHARE) / 2.0f;
    // Whole pixels, as ImGui places windows.
    const float width = std::floor(
        std::min(std::clamp(display.x * COLUMN_SHARE, COLUMN_MIN_WIDTH, COLUMN_MAX_WIDTH), widest));
    PanelLayout layout;
    SplitColumn(0.0f, width, display.y, STAGES_HEIGHT_SHARE, layout.stages, layout.tools);
    SplitColumn(display.x - width, width, display.y, INSPECTOR_HEIGHT_SHARE, layout.inspector, layout.check);
    layout.board = {{width, 0.0f}, {display.x - 2.0f * width, display.y}};
    return layout;
}

} // namespace App::Editor
