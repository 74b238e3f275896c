#pragma once

#include "Modules/Utility/InputController/InputControllerBase.h"

namespace Modules::Utility::InputController {

// A controller that never suspends input; for test scenes.
class TestInputController final : public InputControllerBase {
public:
    bool HasTapConstraint() override { return false; }
};

} // namespace Modules::Utility::InputController
