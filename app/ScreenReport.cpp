/*
 * Turns the live scene into one JSON string, with screen points flipped to count from the top. The
 * slots are described first, because that pass also collects the flowers they hold; the flower
 * pass then looks each flower up in that set to tell tray from board. Nothing is kept between
 * calls, so each report is a fresh reading of the scene.
 */
#include "ScreenReport.h"

#include "ScreenSight.h"

#include "GamePlay/TileSlot.h"
#include "LevelEditor/Flower.h"
#include "LevelEditor/GameController.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/Screen.h"
#include "engine/Physics/Camera.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>

namespace App {
namespace {

using nlohmann::json;

// A patch above the mark in the middle, on the upper petal of an open flower or the upper half of a bud:
// where the flower's own colour shows.
constexpr glm::vec3 COLOUR_PATCH_LOW{-0.05f, 0.16f, 0.0f};
constexpr glm::vec3 COLOUR_PATCH_HIGH{0.05f, 0.3f, 0.0f};
// Just past a slot's rim, on the shelf.
constexpr glm::vec3 SHELF_OFFSET{0.0f, 0.5f, 0.0f};

// On a screen 800 pixels high, a point at y 200 from the bottom becomes y 600.
json FromTop(glm::vec2 point) {
    return json::array({point.x, static_cast<float>(Engine::Screen::Height()) - point.y});
}

json Shown(const Engine::Camera& camera, glm::vec3 world) {
    if (!camera.IsInView(world))
        return nullptr;
    return FromTop(glm::vec2(camera.WorldToScreenPoint(world)));
}

json DescribeSlots(const Engine::Camera& camera, std::set<const LevelEditor::Flower*>& held) {
    json slots = json::array();
    for (const GamePlay::TileSlot* slot : Engine::FindObjectsOfType<GamePlay::TileSlot>()) {
        const glm::vec3 position = slot->GetTransform().GetPosition();
        const LevelEditor::Flower* flower = slot->Flower.Get();
        if (flower)
            held.insert(flower);
        slots.push_back({{"index", slot->Index},
                         {"center", Shown(camera, position)},
                         {"shelf", Shown(camera, position + SHELF_OFFSET)},
                         {"filled", flower != nullptr}});
    }
    return slots;
}

json DescribeFlower(const Engine::Camera& camera, const LevelEditor::Flower& flower, bool inTray) {
    const glm::vec3 position = flower.GetTransform().GetPosition();
    const glm::vec3 color = flower.GetMaterial().GetColor();
    // The corners are world offsets from the flower's position, so its own rotation and scale do
    // not move them. One corner out of view is enough to make the whole patch null.
    const json low = Shown(camera, position + COLOUR_PATCH_LOW);
    const json high = Shown(camera, position + COLOUR_PATCH_HIGH);
    // Stricter than the centre: a flower hidden behind another object keeps its centre but has no
    // press point.
    const std::optional<glm::vec2> press = ScreenSight::PressPoint(camera, flower.GetTransform());
    return {{"id", flower.Id},
            {"color", {color.x, color.y, color.z}},
            {"open", flower.IsOpened()},
            {"inTray", inTray},
            {"center", Shown(camera, position)},
            {"patch", low.is_null() || high.is_null() ? json(nullptr) : json({low, high})},
            {"press", press ? FromTop(*press) : json(nullptr)}};
}

} // namespace

std::string ScreenReport::Describe() {
    // The empty arrays keep both keys present on the early return below, while level and stage are
    // then missing altogether.
    json report{{"screen", {Engine::Screen::Width(), Engine::Screen::Height()}},
                {"flowers", json::array()},
                {"slots", json::array()}};
    const LevelEditor::GameController* controller = LevelEditor::GameController::Ins();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!controller || !camera)
        return report.dump();
    report["level"] = controller->LevelIndex;
    report["stage"] = controller->StageIndex;
    // Plain pointers will do, as the set only compares identity and ends with this call.
    std::set<const LevelEditor::Flower*> held;
    report["slots"] = DescribeSlots(*camera, held);
    for (const LevelEditor::Flower* flower : Engine::FindObjectsOfType<LevelEditor::Flower>())
        report["flowers"].push_back(DescribeFlower(*camera, *flower, held.contains(flower)));
    return report.dump();
}

} // namespace App
