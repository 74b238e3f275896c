/*
 * Builds ready-made buttons in code: a rounded image that carries the button component, the clip
 * player and three generated clips, with a text label or an icon as its child. Both public makers
 * share MakeButtonFace and then add their own child. Each clip blends scale and colour between two
 * looks, so one base colour is enough to derive the normal, pressed and disabled states.
 */
#include "Modules/UI/YarvButton/YarvButtonBuilder.h"

#include "Modules/UI/YarvButton/YarvButton.h"
#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Tween/AnimationCurve.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

namespace Modules::UI::YarvButton {
namespace {

constexpr float PRESS_SECONDS = 0.08f;
constexpr float RELEASE_SECONDS = 0.12f;
constexpr float DISABLE_SECONDS = 0.15f;
constexpr glm::vec4 LABEL_COLOR{1.0f};
constexpr float LABEL_FONT_SIZE = 48.0f;
// How much of a round button its icon spans.
constexpr float ICON_SHARE = 0.62f;
// Linear-light luminance weights.
constexpr glm::vec3 LUMINANCE{0.2126f, 0.7152f, 0.0722f};

// How a state looks: the uniform scale of the object and the colour of its image.
struct Look {
    float scale;
    glm::vec4 color;
};

// Eases scale and colour together, as the engine's curve clips do one of them each.
Engine::AnimationClip Transition(std::string name, float seconds, Look from, Look to) {
    // The curve spans 0 to 1 on both axes, so the sampler below expects t as a share of the clip's
    // length, not as seconds.
    const Engine::AnimationCurve ease = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The curve and both looks are captured by value because the clip is sampled after this call
    // has returned.
    return {std::move(name), seconds, Engine::WrapMode::Once,
            [ease, from, to](float t, Engine::GameObject& object) {
                const float blend = ease.Evaluate(t);
                object.GetTransform().SetLocalScale(glm::mix(from.scale, to.scale, blend));
                // Only a graphic on the button object itself is tinted; the label or icon sits on
                // a child and keeps its colour in every state.
                if (auto* graphic = object.GetComponent<Engine::Graphic>())
                    graphic->SetColor(glm::mix(from.color, to.color, blend));
            }};
}

glm::vec4 Greyed(glm::vec4 color) {
    // Puts the weighted sum into all three channels and keeps alpha: (1, 0, 0, 1) becomes (0.2126,
    // 0.2126, 0.2126, 1). The weights add up to 1, so white and greys come out unchanged.
    return {glm::vec3(glm::dot(glm::vec3(color), LUMINANCE)), color.w};
}

void AddLabel(Engine::GameObject& button, std::string label) {
    Engine::GameObject& object = Engine::GameObject::Create("Label", &button.GetTransform());
    Engine::RectTransform::Place(object, Engine::RectTransform::FILL_PARENT);
    auto& text = object.AddComponent<Engine::Text>();
    text.SetText(std::move(label));
    text.SetFontSize(LABEL_FONT_SIZE);
    text.SetColor(LABEL_COLOR);
    // The label covers the whole face; leaving it out of pointer hits lets a press land on the
    // face's image.
    text.SetRaycastTarget(false);
}

// A pill, or a disc when size is square, carrying the button, its standard clips and its clip player.
YarvButton& MakeButtonFace(Engine::Transform& parent, glm::vec2 size, glm::vec4 color) {
    Engine::GameObject& object = Engine::GameObject::Create("YarvButton", &parent);
    object.AddComponent<Engine::RectTransform>().SetSizeDelta(size);
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    // Half the height rounds the ends fully: 300 by 100 gets a radius of 50 and becomes a pill,
    // 100 by 100 a disc.
    image.SetCornerRadius(size.y / 2.0f);
    object.AddComponent<Engine::Animation>();
    auto& button = object.AddComponent<YarvButton>();
    button.SetAnimations(MakeButtonAnimations(color));
    return button;
}

} // namespace

ButtonAnimations MakeButtonAnimations(glm::vec4 color) {
    // The normal clip starts from the pressed look because it plays on release. It also plays at
    // the start and on enabling, and ends at full size in the base colour there too.
    const Look normal{1.0f, color};
    const Look pressed{PRESSED_SCALE, color};
    const Look disabled{1.0f, Greyed(color)};
    return {
        .Normal_Animation = Transition("Normal", RELEASE_SECONDS, pressed, normal),
        .Pressed_Animation = Transition("Pressed", PRESS_SECONDS, normal, pressed),
        .Disabled_Animation = Transition("Disabled", DISABLE_SECONDS, normal, disabled),
    };
}

YarvButton& MakeYarvButton(Engine::Transform& parent, std::string label, glm::vec2 size, glm::vec4 color) {
    YarvButton& button = MakeButtonFace(parent, size, color);
    AddLabel(button.GetGameObject(), std::move(label));
    return button;
}

YarvButton& MakeYarvIconButton(Engine::Transform& parent, Engine::ImageShape icon, float diameter,
                               glm::vec4 color) {
    YarvButton& button = MakeButtonFace(parent, glm::vec2(diameter), color);
    Engine::GameObject& object = Engine::GameObject::Create("Icon", &button.GetGameObject().GetTransform());
    // Centred on the face and sized from it: a diameter of 100 gives a 62 by 62 icon, whose
    // corners, about 44 from the centre, stay inside the disc's radius of 50.
    Engine::RectTransform::Place(object, {glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f),
                                          glm::vec2(diameter * ICON_SHARE)});
    auto& image = object.AddComponent<Engine::Image>();
    image.SetShape(icon);
    image.SetColor(LABEL_COLOR);
    image.SetRaycastTarget(false);
    return button;
}

} // namespace Modules::UI::YarvButton
