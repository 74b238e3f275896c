/*
 * Registers a test object with the live controller when it starts, withdraws it when it is
 * destroyed, and logs the taps and swipes it receives in between.
 */
#include "Modules/Utility/InputController/TestInputTargetObject.h"

#include "Modules/Utility/InputController/InputControllerBase.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

#include <fmt/format.h>

namespace Modules::Utility::InputController {

void TestInputTargetObject::Start() {
    if (auto* controller = InputControllerBase::Instance())
        controller->AddTappable(*this);
}

void TestInputTargetObject::OnDestroy() {
    // The controller may be destroyed before this object, so the instance is asked for again here
    // instead of being kept from Start.
    if (auto* controller = InputControllerBase::Instance())
        controller->RemoveTappable(*this);
}

void TestInputTargetObject::OnTap() {
    Engine::Log("OnTapHandler: " + GetGameObject().GetName());
}

void TestInputTargetObject::OnSwipe(Utils::GeneralUtils::Direction direction) {
    Engine::Log(
        fmt::format("OnSwipeHandler: {0} {1}", GetGameObject().GetName(), Engine::EnumToString(direction)));
}

} // namespace Modules::Utility::InputController
