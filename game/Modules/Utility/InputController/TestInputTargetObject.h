#pragma once

#include "Modules/Utility/InputController/ITappable.h"
#include "engine/Core/Component.h"

namespace Modules::Utility::InputController {

// A tappable that writes what reaches it to the diagnostic log; for test scenes.
class TestInputTargetObject final : public Engine::Component, public ITappable {
public:
    void Start() override;
    void OnDestroy() override;
    void OnTap() override;
    void OnSwipe(Utils::GeneralUtils::Direction direction) override;
};

} // namespace Modules::Utility::InputController
