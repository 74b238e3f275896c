/*
 * Turns the primary pointer's state into handler calls, once per DispatchFrame. Process updates
 * the hover, then handles a press, then a release; all three rely on TargetAt, which takes the
 * front hit of RaycastAll and climbs to the first object with a live handler. The hovered and
 * pressed objects are kept as Refs between frames, and Send checks them again before it calls
 * anything. The static list of enabled systems decides which one is current and whether the UI hit
 * test has a provider.
 */
#include "engine/UI/EventSystem.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Guard.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Input/Input.h"
#include "engine/Input/UiHitTest.h"
#include "engine/UI/HierarchyPath.h"
#include "engine/UI/PendingDestroy.h"

#include <algorithm>
#include <tuple>

namespace Engine {
namespace {

std::vector<const GraphicRaycaster*> LiveRaycasters() {
    std::vector<const GraphicRaycaster*> live;
    for (const GraphicRaycaster* raycaster : Lifecycle::ComponentsOfType<GraphicRaycaster>())
        if (raycaster->IsActiveAndEnabled())
            live.push_back(raycaster);
    return live;
}

IPointerHandler* LiveHandler(Component* component) {
    // A null component casts to null, so Send skips a Ref whose component has been destroyed.
    auto* handler = dynamic_cast<IPointerHandler*>(component);
    return handler && component->IsActiveAndEnabled() ? handler : nullptr;
}

std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
    std::vector<Ref<Component>> handlers;
    for (Component* component : object.GetComponents<Component>())
        if (LiveHandler(component))
            handlers.emplace_back(component);
    return handlers;
}

// The first object at or above the top-most raycast target that handles the pointer.
Ref<GameObject> TargetAt(glm::vec2 point) {
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll(point);
    if (hits.empty())
        return {};
    // Only the front hit counts: when neither it nor an object above it handles the pointer,
    // graphics beneath it get nothing.
    for (const Transform* t = &hits.front().graphic->GetTransform(); t; t = t->GetParent())
        if (!HandlersOn(t->GetGameObject()).empty())
            return t->GetGameObject();
    return {};
}

template <typename Notification>
void Send(const Ref<GameObject>& target, const PointerEventData& eventData, Notification notification) {
    // An object whose destruction was requested earlier in the frame is still there, so a null
    // check alone would let it be notified.
    if (!target || IsDestroyPending(*target))
        return;
    // Looked up again before each call: an earlier handler may have destroyed or disabled a later one.
    for (const Ref<Component>& ref : HandlersOn(*target))
        if (IPointerHandler* handler = LiveHandler(ref.Get()))
            Guarded([&] { (handler->*notification)(eventData); });
}

std::vector<Ref<Object>> ElementsAt(glm::vec2 point) {
    std::vector<Ref<Object>> elements;
    for (const RaycastResult& hit : EventSystem::RaycastAll(point))
        elements.emplace_back(&hit.graphic->GetGameObject());
    return elements;
}

} // namespace

EventSystem* EventSystem::Current() {
    for (const auto& enabled : _enabled)
        if (EventSystem* system = enabled.Get())
            return system;
    return nullptr;
}

void EventSystem::DispatchFrame() {
    if (EventSystem* current = Current())
        current->Process();
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    using DrawKey = std::tuple<int, int, std::vector<size_t>>;
    std::vector<std::pair<DrawKey, RaycastResult>> keyed;
    for (const GraphicRaycaster* raycaster : LiveRaycasters())
        for (const RaycastResult& hit : raycaster->Raycast(screenPoint))
            keyed.emplace_back(
                DrawKey{hit.sortingLayerId, hit.sortingOrder, HierarchyPath(hit.graphic->GetGameObject())},
                hit);
    // Keys compare field by field, so layer 1 order 0 comes before layer 0 order 9, and the path
    // decides only when both are equal. Graphics on one object have equal keys; the stable sort
    // keeps them in the order Raycast gave.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<RaycastResult> results;
    for (const auto& [key, hit] : keyed)
        results.push_back(hit);
    return results;
}

void EventSystem::OnEnable() {
    // Asked before this system joins the list, or it would find itself and warn each time.
    if (Current())
        LogWarning("more than one EventSystem is active; only the first one enabled handles the pointer");
    _enabled.emplace_back(this);
    UiHitTest::SetProvider(&ElementsAt);
}

void EventSystem::OnDisable() {
    // Removed before Current is asked, so the provider is cleared only when no other enabled
    // system remains.
    std::erase(_enabled, Ref<EventSystem>(this));
    if (!Current())
        UiHitTest::SetProvider(nullptr);
}

void EventSystem::Process() {
    const PointerEventData eventData{glm::vec2(Input::PointerPosition()), PointerEventData::PrimaryButton};
    const bool down = Input::GetPointerDown();
    const bool up = Input::GetPointerUp();
    // A pointer at rest costs no raycast here. A press or release refreshes the hover even without
    // movement, so a new target gets its enter before its down.
    if (down || up || eventData.position != _lastPosition)
        UpdateHover(eventData);
    _lastPosition = eventData.position;
    // Both can be true in one frame; the down goes first so that Release finds the object just
    // pressed.
    if (down)
        Press(eventData);
    if (up)
        Release(eventData);
}

void EventSystem::UpdateHover(const PointerEventData& eventData) {
    const Ref<GameObject> target = TargetAt(eventData.position);
    if (target == _hovered)
        return;
    const Ref<GameObject> left = _hovered;
    // Stored before the calls, so the hover is already up to date while the exit and enter
    // handlers run.
    _hovered = target;
    Send(left, eventData, &IPointerHandler::OnPointerExit);
    Send(target, eventData, &IPointerHandler::OnPointerEnter);
}

void EventSystem::Press(const PointerEventData& eventData) {
    _pressed = TargetAt(eventData.position);
    Send(_pressed, eventData, &IPointerHandler::OnPointerDown);
}

void EventSystem::Release(const PointerEventData& eventData) {
    const Ref<GameObject> pressed = _pressed;
    // Cleared before any handler runs; an up with no down before it has an empty target and sends
    // nothing.
    _pressed.Reset();
    Send(pressed, eventData, &IPointerHandler::OnPointerUp);
    // Looked up after the up was sent, because its handlers may have hidden or destroyed the
    // object, and then no click follows.
    if (pressed && TargetAt(eventData.position) == pressed)
        Send(pressed, eventData, &IPointerHandler::OnPointerClick);
}

} // namespace Engine
