/*
 * Turns pointer state into calls on one selected tappable. Update runs the steps in a fixed order
 * each frame: a new press selects and taps, then the selection gets swipe and drag, then a release
 * ends it. Tappables are stored with a reference to their owning component, because a callback may
 * destroy the object and a bare interface pointer would not show it. Only objects added through
 * AddTappable can be selected.
 */
#include "Modules/Utility/InputController/InputControllerBase.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Input/Input.h"
#include "engine/Input/Screen.h"
#include "engine/Input/UiHitTest.h"
#include "engine/Physics/Camera.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Physics/Physics.h"

#include <cmath>
#include <stdexcept>

namespace Modules::Utility::InputController {
namespace {

constexpr float REFERENCE_SCREEN_HEIGHT = 2688.0f;
constexpr float MAX_RAY_DISTANCE = 1000.0f;

// ITappable does not derive from Component, so the dynamic_cast crosses over to the component side
// of the same object and fails for a tappable that is not a component.
Engine::Component& OwnerOf(ITappable& tappable) {
    auto* owner = dynamic_cast<Engine::Component*>(&tappable);
    if (!owner)
        throw std::invalid_argument("a tappable must be a component");
    return *owner;
}

} // namespace

using Utils::GeneralUtils::Direction;

int InputControllerBase::InputMask() {
    return Engine::LayerMask::GetMask({"InputMask"});
}

void InputControllerBase::AddTappable(ITappable& tappable) {
    _tappables[&tappable] = Engine::Ref(OwnerOf(tappable));
}

void InputControllerBase::RemoveTappable(ITappable& tappable) {
    _tappables.erase(&tappable);
}

ITappable* InputControllerBase::GetSelectedTappable() const {
    return _selectedTappable.Get();
}

void InputControllerBase::Awake() {
    // The controller that woke first stays. The return keeps the destroyed one from taking over
    // _instance.
    if (Instance() && Instance() != this) {
        Engine::DestroyImmediate(GetGameObject());
        return;
    }
    _instance = this;
}

void InputControllerBase::OnEnable() {
    UpdateMoveThreshold();
}

void InputControllerBase::UpdateMoveThreshold() {
    // Scales the factor to the real screen: at height 1344 a factor of 65 gives 1344 / 2688 * 65 =
    // 32.5 pixels.
    _moveThreshold = static_cast<float>(Engine::Screen::Height()) / REFERENCE_SCREEN_HEIGHT *
                     static_cast<float>(_moveThresholdFactor);
}

bool InputControllerBase::HasLiveTappable() const {
    for (const auto& [tappable, owner] : _tappables)
        if (owner)
            return true;
    return false;
}

ITappable* InputControllerBase::FindRegistered(ITappable* tappable) const {
    auto it = _tappables.find(tappable);
    return it != _tappables.end() && it->second ? tappable : nullptr;
}

void InputControllerBase::Update() {
    if (!_isInputEnabled || !HasLiveTappable() || HasTapConstraint())
        return;
    // Recomputed each frame, so a changed screen height or factor applies at once.
    UpdateMoveThreshold();

    const glm::vec3 pointer = Engine::Input::PointerPosition();
    if (Engine::Input::GetPointerDown() && !Engine::UiHitTest::IsOverUi(glm::vec2(pointer)))
        PressAt(pointer);

    if (ITappable* selected = _selectedTappable.Get()) {
        TrySwipe(*selected, pointer);
        // The swipe may have destroyed it; read the selection again.
        if (ITappable* stillSelected = _selectedTappable.Get())
            stillSelected->OnDrag(pointer - _previousMousePos);
    }

    // Release comes last, so the movement of the final frame still arrives as swipe and drag
    // before OnUp.
    if (!Engine::Input::GetPointer()) {
        if (ITappable* selected = _selectedTappable.Get())
            selected->OnUp();
        _selectedTappable = {};
    }
    _previousMousePos = pointer;
}

void InputControllerBase::PressAt(glm::vec3 pointer) {
    Engine::Camera* camera = Engine::Camera::Main();
    Engine::RaycastHit hit;
    if (camera &&
        Engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit, MAX_RAY_DISTANCE, InputMask())) {
        // Only a registered tappable is selected and tapped; anything else on the layer is ignored.
        auto* hitTappable = hit.collider->GetGameObject().GetComponent<ITappable>();
        if (ITappable* registered = FindRegistered(hitTappable)) {
            // Selected before OnTap runs, so if the tap destroys the object, the next read of the
            // selection already gives null.
            _selectedTappable = {registered, Engine::Ref(OwnerOf(*registered))};
            registered->OnTap();
        }
    }
    // Set even when nothing was hit. Both start at the pointer, so the first drag after a press is
    // zero.
    _mouseDownPos = pointer;
    _previousMousePos = pointer;
}

bool InputControllerBase::TrySwipe(ITappable& selected, glm::vec3 pointer) {
    const float dx = pointer.x - _mouseDownPos.x;
    const float dy = pointer.y - _mouseDownPos.y;
    if (std::abs(dx) <= _moveThreshold && std::abs(dy) <= _moveThreshold)
        return false;
    Direction direction;
    // The longer axis decides and a tie goes to the horizontal: (50, -80) is Down, (40, 40) is
    // Right. _mouseDownPos is not moved afterwards, so OnSwipe repeats each frame while the
    // pointer stays beyond the threshold.
    if (std::abs(dx) < std::abs(dy))
        direction = dy > 0.0f ? Direction::Up : Direction::Down;
    else
        direction = dx > 0.0f ? Direction::Right : Direction::Left;
    selected.OnSwipe(direction);
    return true;
}

void InputControllerBase::Reset() {
    _instance = {};
    _moveThresholdFactor = 65;
}

} // namespace Modules::Utility::InputController
