/*
 * Loads SDL on demand, starts its haptic subsystem and wraps device 0 as a motor. Load comes
 * before the first SDL call, and each successful subsystem start is paired with one quit, in Open
 * when no device fits or else in the destructor.
 */
#include "sdk/Haptics/SdlRumbleMotor.h"

#include "engine/Platform/OnDemandLibrary.h"

#include <SDL.h>

#include <stdexcept>

namespace Sdk::Haptics {
namespace {

SDL_Haptic* OpenFirstRumbleDevice() {
    if (SDL_NumHaptics() < 1)
        return nullptr;
    SDL_Haptic* device = SDL_HapticOpen(0);
    if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
        return device;
    // An opened device that cannot rumble gets no owner, so it is closed here.
    if (device)
        SDL_HapticClose(device);
    return nullptr;
}

} // namespace

std::shared_ptr<SdlRumbleMotor> SdlRumbleMotor::Open() {
    try {
        Engine::OnDemandLibrary::Sdl().Load();
    } catch (const std::runtime_error&) {
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
        return nullptr;
    if (SDL_Haptic* device = OpenFirstRumbleDevice())
        return std::make_shared<SdlRumbleMotor>(device);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlRumbleMotor::~SdlRumbleMotor() {
    // The device goes first because it belongs to the subsystem shut down next.
    SDL_HapticClose(_device);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlRumbleMotor::Rumble(float strength, uint32_t durationMs) {
    // A failed burst is a missed vibration, nothing the game could act on.
    SDL_HapticRumblePlay(_device, strength, durationMs);
}

} // namespace Sdk::Haptics
