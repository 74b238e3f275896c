#include "Modules/UI/LevelInfoPlate/LevelInfoPlateBuilder.h"

#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace Modules::UI::LevelInfoPlate {
namespace {

constexpr glm::vec2 TOP_CENTER{0.5f, 1.0f};
constexpr glm::vec2 PLATE_SIZE{0.0f, 420.0f};
constexpr glm::vec4 LABEL_COLOR{1.0f};
constexpr glm::vec4 TRACK_COLOR{0.1f, 0.2f, 0.3f, 0.6f};
constexpr glm::vec2 SLIDER_SIZE{720.0f, 32.0f};
constexpr glm::vec2 MARKER_SIZE{56.0f};

Engine::GameObject& MakeElement(Engine::Transform& parent, std::string name,
                                const Engine::RectTransform::Box& box) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent);
    Engine::RectTransform::Place(object, box);
    return object;
}

// A RectTransform of size at position from its anchor, which is also its pivot.
Engine::GameObject& MakeElement(Engine::Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                                glm::vec2 position = glm::vec2(0.0f)) {
    return MakeElement(parent, std::move(name), {anchor, anchor, anchor, position, size});
}

Engine::GameObject& MakeFilling(Engine::Transform& parent, std::string name) {
    return MakeElement(parent, std::move(name),
                       {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)});
}

Engine::Text& AddText(Engine::GameObject& object, std::string text, float fontSize) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(LABEL_COLOR);
    label.SetRaycastTarget(false);
    return label;
}

void AddImage(Engine::GameObject& object, glm::vec4 color, float cornerRadius) {
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    image.SetRaycastTarget(false);
}

Engine::GameObject& MakeMarker(Engine::Transform& parent, std::string name, float position) {
    const glm::vec2 anchor{position, 0.5f};
    Engine::GameObject& marker =
        MakeElement(parent, std::move(name), {anchor, anchor, glm::vec2(0.5f), glm::vec2(0.0f), MARKER_SIZE});
    AddImage(marker, STAGE_MARKER_COLOR, MARKER_SIZE.x / 2.0f);
    marker.SetActive(false);
    return marker;
}

// The bar's fill spans the track up to the bar's value.
Engine::Slider& MakeSlider(Engine::Transform& parent) {
    Engine::GameObject& object = MakeElement(parent, "Slider", TOP_CENTER, SLIDER_SIZE, {0.0f, -190.0f});
    AddImage(object, TRACK_COLOR, SLIDER_SIZE.y / 2.0f);
    Engine::GameObject& fill = MakeFilling(object.GetTransform(), "Fill");
    AddImage(fill, STAGE_FILL_COLOR, SLIDER_SIZE.y / 2.0f);
    auto& slider = object.AddComponent<Engine::Slider>();
    fill.GetComponent<Engine::RectTransform>()->SetAnchorMax({slider.GetValue(), 1.0f});
    slider.OnValueChanged().Subscribe(
        [fillRect = Engine::Ref(*fill.GetComponent<Engine::RectTransform>())](float value) {
            fillRect->SetAnchorMax({value, 1.0f});
        });
    return slider;
}

void AddMoveCounter(LevelInfoPlate& plate, Engine::Transform& parent) {
    Engine::GameObject& counter =
        MakeElement(parent, "MoveCount", {1.0f, 1.0f}, {220.0f, 80.0f}, {-40.0f, -40.0f});
    plate.moveCountText = AddText(MakeFilling(counter.GetTransform(), "MoveCountText"), "", 40.0f);
    counter.SetActive(false);
    plate.moveCountObject = counter;
}

void AddStageMarkers(LevelInfoPlate& plate, Engine::Slider& slider) {
    Engine::GameObject& parent = MakeFilling(slider.GetGameObject().GetTransform(), "StageImages");
    plate.firstStageImage = MakeMarker(parent.GetTransform(), "FirstStageImage", 0.5f);
    plate.secondStageImage = MakeMarker(parent.GetTransform(), "SecondStageImage", 1.0f);
    plate.stageImageParent = parent;
}

void AddTutorials(LevelInfoPlate& plate, Engine::Transform& parent) {
    for (size_t index = 0; index < TUTORIAL_TEXTS.size(); ++index) {
        Engine::GameObject& hint = MakeElement(parent, "TutorialHint" + std::to_string(index), TOP_CENTER,
                                               {960.0f, 120.0f}, {0.0f, -280.0f});
        AddText(hint, TUTORIAL_TEXTS[index], 44.0f);
        hint.SetActive(false);
        plate.tutorialObjects.emplace_back(hint);
    }
}

} // namespace

LevelInfoPlate& MakeLevelInfoPlate(Engine::Transform& canvas) {
    const Engine::ConstructionScope scope;
    // A strip across the whole top.
    Engine::GameObject& object = MakeElement(
        canvas, "LevelInfoPlate", {{0.0f, 1.0f}, {1.0f, 1.0f}, TOP_CENTER, glm::vec2(0.0f), PLATE_SIZE});
    Engine::Transform& root = object.GetTransform();
    auto& plate = object.AddComponent<LevelInfoPlate>();
    plate.levelNameText =
        AddText(MakeElement(root, "LevelNameText", TOP_CENTER, {600.0f, 90.0f}, {0.0f, -30.0f}), "", 64.0f);
    plate.stageText =
        AddText(MakeElement(root, "StageText", TOP_CENTER, {400.0f, 60.0f}, {0.0f, -120.0f}), "", 40.0f);
    AddMoveCounter(plate, root);
    Engine::Slider& slider = MakeSlider(root);
    plate.slider = slider;
    AddStageMarkers(plate, slider);
    AddTutorials(plate, root);
    return plate;
}

} // namespace Modules::UI::LevelInfoPlate
