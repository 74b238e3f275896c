/*
 * Builds the plate's object tree under a canvas and points the LevelInfoPlate component's fields
 * at its parts. MakeLevelInfoPlate creates the backing, adds the component to it and then hangs
 * the labels, counter, bar, markers and hints below through small helpers that place an object and
 * dress it. The bar has to exist before the markers, because they become its children and take
 * their positions from its width. After construction the bar's fill follows the slider through a
 * value-changed subscription. AddPlateButton works on a finished plate.
 */
#include "Modules/UI/LevelInfoPlate/LevelInfoPlateBuilder.h"

#include "Modules/UI/LevelInfoPlate/LevelInfoPlate.h"
#include "Modules/UI/YarvButton/YarvButton.h"
#include "Modules/UI/YarvButton/YarvButtonBuilder.h"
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
constexpr glm::vec2 TOP_LEFT{0.0f, 1.0f};
constexpr glm::vec2 MIDDLE_LEFT{0.0f, 0.5f};
constexpr glm::vec2 MIDDLE_RIGHT{1.0f, 0.5f};
constexpr glm::vec2 BOTTOM_CENTER{0.5f, 0.0f};
// Narrow enough for the narrowest screen's 1080 reference units, and short enough, with a hint under it,
// to end above the hedge on the widest screens.
constexpr glm::vec2 PLATE_SIZE{1000.0f, 170.0f};
constexpr glm::vec2 PLATE_POSITION{0.0f, -16.0f};
constexpr float PLATE_CORNER = 48.0f;
constexpr float PADDING = 40.0f;
constexpr glm::vec4 LABEL_COLOR{1.0f};
constexpr glm::vec4 TRACK_COLOR{1.0f, 1.0f, 1.0f, 0.22f};
// From the plate's top, the level label spans 18 to 94 units and the stage label 96 to 152, inside
// the plate's height of 170.
constexpr glm::vec2 LEVEL_TEXT_SIZE{320.0f, 76.0f};
constexpr glm::vec2 STAGE_TEXT_SIZE{320.0f, 56.0f};
constexpr glm::vec2 SLIDER_SIZE{430.0f, 30.0f};
// The labels end at 40 + 320 = 360, just left of the bar, which runs from 370 to 800. A button at
// the right end covers 836 to 960, and the last marker, centred on 800, reaches 826, so widening
// any of these parts soon makes two of them overlap.
constexpr float SLIDER_LEFT = 370.0f;
constexpr glm::vec2 MARKER_SIZE{52.0f};
constexpr float BUTTON_DIAMETER = 124.0f;
constexpr glm::vec2 HINT_SIZE{PLATE_SIZE.x, 104.0f};
constexpr float HINT_GAP = 12.0f;
constexpr float HINT_FONT_SIZE = 38.0f;
// Keeps the text clear of the backing's rounded ends.
constexpr float HINT_INSET = 12.0f;

Engine::GameObject& MakeElement(Engine::Transform& parent, std::string name,
                                const Engine::RectTransform::Box& box) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent);
    Engine::RectTransform::Place(object, box);
    return object;
}

// A RectTransform of size at position from its anchor, which is also its pivot.
Engine::GameObject& MakeElement(Engine::Transform& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                                glm::vec2 position = glm::vec2(0.0f)) {
    // Passing one point as both anchors and the pivot makes the offset run from a parent's edge or
    // corner to the same edge or corner of the element.
    return MakeElement(parent, std::move(name), {anchor, anchor, anchor, position, size});
}

// Anchors at opposite corners make the size an addition to the parent's own, so zero size covers
// the parent exactly and follows its resizing.
Engine::GameObject& MakeFilling(Engine::Transform& parent, std::string name) {
    return MakeElement(parent, std::move(name),
                       {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)});
}

Engine::Text& AddText(Engine::GameObject& object, std::string text, float fontSize,
                      Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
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

// The position is a fraction of the parent's width, and the pivot centres the marker on that
// point. A corner radius of half the side, 26 of 52, makes the square a disc.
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
    Engine::GameObject& object = MakeElement(parent, "Slider", MIDDLE_LEFT, SLIDER_SIZE, {SLIDER_LEFT, 0.0f});
    AddImage(object, TRACK_COLOR, SLIDER_SIZE.y / 2.0f);
    Engine::GameObject& fill = MakeFilling(object.GetTransform(), "Fill");
    AddImage(fill, STAGE_FILL_COLOR, SLIDER_SIZE.y / 2.0f);
    auto& slider = object.AddComponent<Engine::Slider>();
    // MakeFilling leaves the fill over the whole track, and the subscription below acts only on
    // later changes, so the starting value is applied here by hand.
    fill.GetComponent<Engine::RectTransform>()->SetAnchorMax({slider.GetValue(), 1.0f});
    slider.OnValueChanged().Subscribe(
        [fillRect = Engine::Ref(*fill.GetComponent<Engine::RectTransform>())](float value) {
            // The right anchor is the value itself: at 0.5 the fill covers 215 of the track's 430
            // units.
            fillRect->SetAnchorMax({value, 1.0f});
        });
    return slider;
}

void AddMoveCounter(LevelInfoPlate& plate, Engine::Transform& parent) {
    Engine::GameObject& counter =
        MakeElement(parent, "MoveCount", {1.0f, 1.0f}, {220.0f, 80.0f}, {-40.0f, -40.0f});
    // The text starts empty and its field is wired even though the counter is switched off.
    plate.moveCountText = AddText(MakeFilling(counter.GetTransform(), "MoveCountText"), "", 40.0f);
    counter.SetActive(false);
    plate.moveCountObject = counter;
}

void AddStageMarkers(LevelInfoPlate& plate, Engine::Slider& slider) {
    // This parent matches the bar's rectangle, so the marker fractions 0.5 and 1.0 land 215 and
    // 430 units along the bar, where the fill ends at the same slider values.
    Engine::GameObject& parent = MakeFilling(slider.GetGameObject().GetTransform(), "StageImages");
    plate.firstStageImage = MakeMarker(parent.GetTransform(), "FirstStageImage", 0.5f);
    plate.secondStageImage = MakeMarker(parent.GetTransform(), "SecondStageImage", 1.0f);
    plate.stageImageParent = parent;
}

// Each hint on a backing of the plate's own colour under the plate, so it reads over any scenery.
void AddTutorials(LevelInfoPlate& plate, Engine::Transform& parent) {
    for (size_t index = 0; index < TUTORIAL_TEXTS.size(); ++index) {
        // The hint's top centre hangs from the plate's bottom centre. With the plate covering 16
        // to 186 units below the canvas top, the hint covers 198 to 302. The hints share this one
        // place, so two active at once would cover each other.
        Engine::GameObject& hint =
            MakeElement(parent, "TutorialHint" + std::to_string(index),
                        {BOTTOM_CENTER, BOTTOM_CENTER, TOP_CENTER, {0.0f, -HINT_GAP}, HINT_SIZE});
        AddImage(hint, PLATE_COLOR, HINT_SIZE.y / 2.0f);
        // The negative size shrinks the label inside the backing: 1000 - 80 = 920 wide and 104 -
        // 24 = 80 high.
        Engine::GameObject& label = MakeElement(hint.GetTransform(), "Text",
                                                {glm::vec2(0.0f),
                                                 glm::vec2(1.0f),
                                                 glm::vec2(0.5f),
                                                 glm::vec2(0.0f),
                                                 {-2.0f * PADDING, -2.0f * HINT_INSET}});
        AddText(label, TUTORIAL_TEXTS[index], HINT_FONT_SIZE);
        hint.SetActive(false);
        // Appending in the order of TUTORIAL_TEXTS keeps each hint at the index of its text, which
        // the plate uses to choose one.
        plate.tutorialObjects.emplace_back(hint);
    }
}

} // namespace

LevelInfoPlate& MakeLevelInfoPlate(Engine::Transform& canvas) {
    // Lives until the return, so it spans the adding of the component as well as the wiring of its
    // fields.
    const Engine::ConstructionScope scope;
    Engine::GameObject& object = MakeElement(
        canvas, "LevelInfoPlate", {TOP_CENTER, TOP_CENTER, TOP_CENTER, PLATE_POSITION, PLATE_SIZE});
    AddImage(object, PLATE_COLOR, PLATE_CORNER);
    Engine::Transform& root = object.GetTransform();
    auto& plate = object.AddComponent<LevelInfoPlate>();
    // Both labels are created empty; their words come from the plate's SetLabels.
    plate.levelNameText =
        AddText(MakeElement(root, "LevelNameText", TOP_LEFT, LEVEL_TEXT_SIZE, {PADDING, -18.0f}), "", 60.0f,
                Engine::TextAlignment::MiddleLeft);
    plate.stageText = AddText(MakeElement(root, "StageText", TOP_LEFT, STAGE_TEXT_SIZE, {PADDING, -96.0f}),
                              "", 46.0f, Engine::TextAlignment::MiddleLeft);
    AddMoveCounter(plate, root);
    Engine::Slider& slider = MakeSlider(root);
    plate.slider = slider;
    AddStageMarkers(plate, slider);
    AddTutorials(plate, root);
    return plate;
}

YarvButton::YarvButton& AddPlateButton(LevelInfoPlate& plate, Engine::ImageShape icon) {
    YarvButton::YarvButton& button =
        YarvButton::MakeYarvIconButton(plate.GetTransform(), icon, BUTTON_DIAMETER, BUTTON_COLOR);
    // Pinned by its right middle, 40 units inside the plate's edge, which leaves 10 units between
    // the button and the last stage marker.
    button.GetGameObject().GetComponent<Engine::RectTransform>()->Pin(MIDDLE_RIGHT, {-PADDING, 0.0f});
    return button;
}

} // namespace Modules::UI::LevelInfoPlate
