#pragma once

#include "sdk/Haptics/IHapticsBackend.h"

namespace Sdk::Haptics {

// A device without haptics: unsupported, and every effect is dropped.
class NoneHapticsBackend final : public IHapticsBackend {
public:
    bool IsSupported() const override { return false; }
    void PlayPreset(PresetType, const PresetOptions&) override {}
};

} // namespace Sdk::Haptics
