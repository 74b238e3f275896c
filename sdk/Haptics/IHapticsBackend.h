#pragma once

#include "sdk/Haptics/PresetOptions.h"
#include "sdk/Haptics/PresetType.h"

namespace Sdk::Haptics {

// Where preset effects are played: a device, nothing, or a test's recorder.
class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;

    virtual bool IsSupported() const = 0;
    // Receives every play call, whether or not the device is supported.
    virtual void PlayPreset(PresetType preset, const PresetOptions& options) = 0;
};

} // namespace Sdk::Haptics
