/*
 * Builds the tutorial's UI objects in code and wires them into MechanicTutorial and TutorialHand.
 * MakeMechanicTutorial creates a root that fills the canvas, then the hint pill with its label,
 * then the hand with its ripple and body. Siblings made later draw on top, so the order of
 * creation is the drawing order throughout. Hint and hand start inactive, and MechanicTutorial
 * switches them on and places them.
 */
#include "GamePlay/Tutorial/MechanicTutorialBuilder.h"

#include "GamePlay/Tutorial/MechanicTutorial.h"
#include "GamePlay/Tutorial/TutorialHand.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

#include <array>
#include <string>

namespace GamePlay::Tutorial {
namespace {

// Anchors and pivots are fractions of a rectangle with y up, so {0.5, 0} is the middle of the
// bottom edge.
constexpr glm::vec2 CENTER{0.5f};
constexpr glm::vec2 TOP_CENTER{0.5f, 1.0f};
constexpr glm::vec2 BOTTOM_CENTER{0.5f, 0.0f};
constexpr glm::vec2 HINT_SIZE{1000.0f, 100.0f};
constexpr float HINT_FONT_SIZE = 40.0f;
constexpr glm::vec4 SKIN_COLOR{1.0f, 0.86f, 0.72f, 1.0f};
constexpr glm::vec4 OUTLINE_COLOR{0.16f, 0.1f, 0.08f, 1.0f};
constexpr glm::vec4 CUFF_COLOR{0.2f, 0.45f, 0.85f, 1.0f};
// Starts fully transparent; TutorialHand::Pose sets the alpha as it animates and keeps the other
// three channels from here.
constexpr glm::vec4 RIPPLE_COLOR{1.0f, 1.0f, 1.0f, 0.0f};
constexpr float OUTLINE_WIDTH = 6.0f;

// One rounded part of the hand: its top centre relative to the fingertip, in reference units, y up.
struct HandPart {
    glm::vec2 top;
    glm::vec2 size;
    // Half the width rounds an end completely, as with the index finger: 46 wide, radius 23.
    float cornerRadius;
    glm::vec4 color;
};

// A right hand pointing up with its index finger, its fingertip at (0, 0).
constexpr std::array<HandPart, 8> HAND_PARTS{{
    {{0.0f, 0.0f}, {46.0f, 124.0f}, 23.0f, SKIN_COLOR},
    {{40.0f, -66.0f}, {30.0f, 44.0f}, 15.0f, SKIN_COLOR},
    {{68.0f, -70.0f}, {30.0f, 44.0f}, 15.0f, SKIN_COLOR},
    {{94.0f, -76.0f}, {28.0f, 42.0f}, 14.0f, SKIN_COLOR},
    {{-32.0f, -104.0f}, {40.0f, 66.0f}, 20.0f, SKIN_COLOR},
    {{36.0f, -84.0f}, {134.0f, 116.0f}, 40.0f, SKIN_COLOR},
    {{36.0f, -190.0f}, {124.0f, 46.0f}, 12.0f, CUFF_COLOR},
    {{36.0f, -186.0f}, {116.0f, 10.0f}, 5.0f, SKIN_COLOR},
}};

Engine::GameObject& MakeElement(Engine::Transform& parent, std::string name,
                                const Engine::RectTransform::Box& box) {
    // Place has to run here, as MakeHand and MakeHint dereference the object's RectTransform
    // without a check.
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name), &parent);
    Engine::RectTransform::Place(object, box);
    return object;
}

Engine::Image& AddImage(Engine::GameObject& object, glm::vec4 color, float cornerRadius) {
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    // Images must not catch the pointer, or the hand and pill would block the taps they ask for.
    image.SetRaycastTarget(false);
    return image;
}

// Enlarges the part by grow on all sides. The pivot is the top centre, so the top must also move
// up by grow: with 6, the 46 by 124 finger becomes 58 by 136, its top at 6, its bottom at -130 and
// its radius 29.
void AddPart(Engine::Transform& body, const HandPart& part, float grow, glm::vec4 color) {
    const Engine::RectTransform::Box box{CENTER, CENTER, TOP_CENTER, part.top + glm::vec2(0.0f, grow),
                                         part.size + glm::vec2(2.0f * grow)};
    AddImage(MakeElement(body, "HandPart", box), color, part.cornerRadius + grow);
}

// Every outline first, so the parts' fills join into one shape with one outline around it.
void AddHandShape(Engine::Transform& body) {
    for (const HandPart& part : HAND_PARTS)
        AddPart(body, part, OUTLINE_WIDTH, OUTLINE_COLOR);
    // Fills follow array order, so the last skin strip, from -186 to -196, lies over the top of
    // the cuff, which starts at -190.
    for (const HandPart& part : HAND_PARTS)
        AddPart(body, part, 0.0f, part.color);
}

TutorialHand& MakeHand(Engine::Transform& parent) {
    // Anchored to the bottom-left corner, so that TutorialHand::PointAt can use a screen point
    // divided by the scale factor as its position. The root has no size; the children are placed
    // around its centre.
    Engine::GameObject& object = MakeElement(
        parent, "TutorialHand", {glm::vec2(0.0f), glm::vec2(0.0f), CENTER, glm::vec2(0.0f), glm::vec2(0.0f)});
    auto& hand = object.AddComponent<TutorialHand>();
    hand.root = *object.GetComponent<Engine::RectTransform>();
    // Created before the body so the ripple spreads beneath the hand. Its size and corner radius
    // stay zero until Pose sets them.
    Engine::GameObject& ripple = MakeElement(object.GetTransform(), "Ripple",
                                             {CENTER, CENTER, CENTER, glm::vec2(0.0f), glm::vec2(0.0f)});
    hand.ripple = AddImage(ripple, RIPPLE_COLOR, 0.0f);
    Engine::GameObject& body = MakeElement(object.GetTransform(), "Body",
                                           {CENTER, CENTER, CENTER, glm::vec2(0.0f), glm::vec2(0.0f)});
    hand.body = *body.GetComponent<Engine::RectTransform>();
    AddHandShape(body.GetTransform());
    object.SetActive(false);
    return hand;
}

Engine::RectTransform& MakeHint(MechanicTutorial& tutorial, Engine::Transform& parent) {
    // The height of 340 holds until FollowTarget moves the pill relative to the tray.
    Engine::GameObject& pill = MakeElement(parent, "TutorialHint",
                                           {BOTTOM_CENTER, BOTTOM_CENTER, CENTER, {0.0f, 340.0f}, HINT_SIZE});
    // Half the height, 50, gives the pill round ends.
    AddImage(pill, HINT_PILL_COLOR, HINT_SIZE.y / 2.0f);
    Engine::GameObject& label =
        MakeElement(pill.GetTransform(), "TutorialHintText", Engine::RectTransform::FILL_PARENT);
    auto& text = label.AddComponent<Engine::Text>();
    text.SetFontSize(HINT_FONT_SIZE);
    text.SetColor(HINT_TEXT_COLOR);
    text.SetRaycastTarget(false);
    tutorial.hintText = text;
    pill.SetActive(false);
    return *pill.GetComponent<Engine::RectTransform>();
}

} // namespace

MechanicTutorial& MakeMechanicTutorial(Engine::Transform& canvas) {
    const Engine::ConstructionScope scope;
    Engine::GameObject& object = MakeElement(canvas, "MechanicTutorial", Engine::RectTransform::FILL_PARENT);
    auto& tutorial = object.AddComponent<MechanicTutorial>();
    // Made before the hand, so the hand draws over the hint where they overlap.
    tutorial.hint = MakeHint(tutorial, object.GetTransform());
    tutorial.hand = MakeHand(object.GetTransform());
    return tutorial;
}

} // namespace GamePlay::Tutorial
