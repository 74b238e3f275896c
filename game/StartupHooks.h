#pragma once

#include "engine/Core/Boot.h"

namespace Game {

// Every module's start-up hook, listed in one place.
Engine::StartupHooks GetStartupHooks();

} // namespace Game
