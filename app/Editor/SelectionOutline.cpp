/*
 * Projects the picked node or channel from the world to the screen and draws it on ImGui's
 * background list. Positions are read from the board's nodes on each call and nothing is kept
 * between calls, so the mark follows nodes that move. World points pass through the camera to
 * pixels and then through ToImGui to points.
 */
#include "app/Editor/SelectionOutline.h"

#include "LevelEditor/GameController.h"
#include "app/Editor/BoardPicker.h"
#include "engine/Physics/Camera.h"

#include <imgui.h>

#include <optional>

namespace App::Editor {
namespace {

// ImGui's points from the engine's pixels (origin bottom-left, y up).
ImVec2 ToImGui(glm::vec3 pixels) {
    const ImGuiIO& io = ImGui::GetIO();
    const ImVec2 scale = io.DisplayFramebufferScale;
    // With a scale of 2 and a display 600 points high, pixel (200, 300) becomes point (100, 600 -
    // 150), so (100, 450).
    return {pixels.x / scale.x, io.DisplaySize.y - pixels.y / scale.y};
}

ImU32 Colour() {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(SelectionOutline::COLOR.x, SelectionOutline::COLOR.y,
                                                 SelectionOutline::COLOR.z, SelectionOutline::COLOR.w));
}

std::optional<glm::vec3> PositionOf(const LevelEditor::GameController& board, int32_t id) {
    const Engine::Ref<LevelEditor::NodeBase>* node = board.nodes.Find(id);
    // An unknown id and an entry with an empty reference both give no position.
    if (!node || !*node)
        return std::nullopt;
    return (*node)->GetTransform().GetPosition();
}

void DrawRing(const Engine::Camera& camera, glm::vec3 middle) {
    const ImVec2 centre = ToImGui(camera.WorldToScreenPoint(middle));
    // The node's reach on screen, so the ring shows what a press on the node takes.
    const ImVec2 rim =
        ToImGui(camera.WorldToScreenPoint(middle + glm::vec3(BoardPicker::NODE_REACH, 0.0f, 0.0f)));
    // Only the horizontal distance counts, as the rim point lies along world x; the absolute value
    // keeps the radius positive if that axis runs leftwards on screen.
    const float radius = std::abs(rim.x - centre.x);
    // A segment count of 0 lets ImGui choose one to suit the radius.
    ImGui::GetBackgroundDrawList()->AddCircle(centre, radius, Colour(), 0, SelectionOutline::THICKNESS);
}

void DrawBand(const Engine::Camera& camera, glm::vec3 from, glm::vec3 to) {
    ImGui::GetBackgroundDrawList()->AddLine(ToImGui(camera.WorldToScreenPoint(from)),
                                            ToImGui(camera.WorldToScreenPoint(to)), Colour(),
                                            2.0f * SelectionOutline::THICKNESS);
}

} // namespace

void SelectionOutline::Draw(const EditorView& view, const LevelEditor::GameController& board,
                            const Engine::Camera& camera) {
    if (const std::optional<int32_t> node = view.SelectedNode())
        if (const std::optional<glm::vec3> middle = PositionOf(board, *node))
            DrawRing(camera, *middle);
    if (const std::optional<EditorView::ChannelKey> channel = view.SelectedChannel()) {
        const std::optional<glm::vec3> from = PositionOf(board, channel->first);
        const std::optional<glm::vec3> to = PositionOf(board, channel->second);
        if (from && to)
            DrawBand(camera, *from, *to);
    }
}

} // namespace App::Editor
