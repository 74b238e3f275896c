#pragma once

namespace Game {

// Every framework service and the engine back to their process-start state. For tests only.
void ResetAllServices();

} // namespace Game
