/*
 * Gives a stage node its identity and offers its subclasses shared helpers for optional parts,
 * delayed calls and taps. Init writes the name, label, place and payload, and Start later hides
 * that label in play. Parts and services that may be missing are checked before use.
 */
#include "LevelEditor/NodeBase.h"

#include "Modules/Utility/InputController/InputControllerBase.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Transform.h"
#include "engine/Storage/Application.h"
#include "engine/Tween/Tweens.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace LevelEditor {

using Modules::Utility::InputController::InputControllerBase;
using Modules::Utility::InputController::ITappable;

void NodeBase::Init(NodeType type, int32_t id, glm::vec3 position, glm::vec3 rotation,
                    nlohmann::ordered_json data) {
    // A Tunnel with id 12 is named "Tunnel 12".
    GetGameObject().SetName(fmt::format("{} {}", Engine::EnumToString(type), id));
    Id = id;
    if (text)
        text->SetText(std::to_string(id));
    GetTransform().SetPosition(position);
    GetTransform().SetEulerAngles(rotation);
    Type = type;
    Data = std::move(data);
}

void NodeBase::Start() {
    if (Engine::Application::IsPlaying() && text)
        text->GetGameObject().SetActive(false);
}

void NodeBase::SetShown(const Engine::Ref<Engine::GameObject>& part, bool shown) {
    if (part)
        part->SetActive(shown);
}

// The tween's target is this component's id, which is what links the call to the node's lifetime.
Engine::TweenHandle NodeBase::After(float seconds, std::function<void()> callback) const {
    return Engine::Tweens::DelayedCall(seconds, std::move(callback)).SetTarget(GetId());
}

// Without an input controller the node is simply not registered, and no error is raised.
void NodeBase::RegisterTap(ITappable& tappable) {
    if (InputControllerBase* input = InputControllerBase::Instance())
        input->AddTappable(tappable);
}

void NodeBase::UnregisterTap(ITappable& tappable) {
    if (InputControllerBase* input = InputControllerBase::Instance())
        input->RemoveTappable(tappable);
}

} // namespace LevelEditor
