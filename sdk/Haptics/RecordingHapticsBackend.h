#pragma once

#include "sdk/Haptics/IHapticsBackend.h"

#include <vector>

namespace Sdk::Haptics {

// One play call as the library received it.
struct RecordedPlay {
    PresetType preset;
    PresetOptions options;

    bool operator==(const RecordedPlay&) const = default;
};

// For tests: keeps every play call, also on a device it reports as unsupported.
class RecordingHapticsBackend final : public IHapticsBackend {
public:
    explicit RecordingHapticsBackend(bool supported = true) : _supported(supported) {}

    bool IsSupported() const override { return _supported; }
    void PlayPreset(PresetType preset, const PresetOptions& options) override {
        _plays.push_back({preset, options});
    }

    const std::vector<RecordedPlay>& Plays() const { return _plays; }

private:
    bool _supported;
    std::vector<RecordedPlay> _plays;
};

} // namespace Sdk::Haptics
