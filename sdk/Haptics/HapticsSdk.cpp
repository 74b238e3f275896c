/*
 * Forwards support queries and play calls to one shared backend, silent at first. SetBackend
 * replaces null with a silent backend, so the calls can use the pointer unchecked.
 */
#include "sdk/Haptics/HapticsSdk.h"

#include "sdk/Haptics/NoneHapticsBackend.h"
#include "sdk/Haptics/RumbleHapticsBackend.h"
#include "sdk/Haptics/SdlRumbleMotor.h"

namespace Sdk::Haptics {

std::shared_ptr<IHapticsBackend> HapticsSdk::_backend = std::make_shared<NoneHapticsBackend>();

bool HapticsSdk::IsSupported() {
    return _backend->IsSupported();
}

void HapticsSdk::PlayPreset(PresetType preset, const PresetOptions& options) {
    _backend->PlayPreset(preset, options);
}

void HapticsSdk::UseSdlDevice() {
    std::shared_ptr<SdlRumbleMotor> motor = SdlRumbleMotor::Open();
    // Without a motor this passes null on, which drops any earlier backend in favour of the silent
    // one.
    SetBackend(motor ? std::make_shared<RumbleHapticsBackend>(std::move(motor)) : nullptr);
}

void HapticsSdk::SetBackend(std::shared_ptr<IHapticsBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_shared<NoneHapticsBackend>();
}

void HapticsSdk::Reset() {
    SetBackend(nullptr);
}

} // namespace Sdk::Haptics
