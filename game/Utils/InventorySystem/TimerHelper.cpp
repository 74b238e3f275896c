/*
 * Keeps one object alive across scenes, whose routine calls InventoryHelper::OnSecondPass after
 * each one-second wait. RegisterTemplate must run before Init, since Init builds the object from
 * the template stored under TEMPLATE_PATH; Start then launches the routine.
 */
#include "Utils/InventorySystem/TimerHelper.h"

#include "Modules/Utility/InventorySystem/InventoryHelper.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Template.h"

namespace Utils::InventorySystem {

void TimerHelper::Init() {
    if (_initialized)
        return;
    // Set before the object is made, so a nested or later call returns at once until Reset.
    _initialized = true;
    Engine::DontDestroyOnLoad(Engine::Instantiate(Engine::Templates::Get(TEMPLATE_PATH)));
}

void TimerHelper::RegisterTemplate() {
    Engine::Templates::Register(TEMPLATE_PATH, Engine::Template(TEMPLATE_PATH, [](Engine::GameObject& root) {
                                    root.AddComponent<TimerHelper>();
                                }));
}

void TimerHelper::Start() {
    StartRoutine(TickEverySecond());
}

Engine::Routine TimerHelper::TickEverySecond() {
    while (true) {
        co_await Engine::WaitForSeconds{1};
        ::Modules::Utility::InventorySystem::InventoryHelper::OnSecondPass();
    }
}

} // namespace Utils::InventorySystem
