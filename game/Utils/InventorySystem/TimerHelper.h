#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"

namespace Utils::InventorySystem {

// The process-wide once-per-second tick of game time that drives the inventory's timed items. One
// instance lives outside every scene from the end of the first scene load to the end of the run.
class TimerHelper final : public Engine::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "TimerHelper";

    // Start-up hook after the first scene: creates the surviving instance, once per run.
    static void Init();
    // Registers the "TimerHelper" template: an object carrying this component.
    static void RegisterTemplate();

    static void Reset() { _initialized = false; }

    void Start() override;

private:
    // One call per completed wait, so a long frame brings no catch-up; an error ends the ticks.
    static Engine::Routine TickEverySecond();

    static inline bool _initialized = false;
};

} // namespace Utils::InventorySystem
