#pragma once

#include "Modules/Utility/ABTestSystem/Conditions/BaseABCondition.h"
#include "engine/Storage/Application.h"

namespace Modules::Utility::ABTestSystem::Conditions {

// Passes on the phone platforms the test is enabled for.
class PlatformCondition : public BaseABCondition {
public:
    PlatformCondition(bool enabledForIOS, bool enabledForAndroid)
        : EnabledForIOS(enabledForIOS), EnabledForAndroid(enabledForAndroid) {}

    // On the platform this build runs on.
    ProcessResult Process() const override;
    // Android reads EnabledForAndroid and iOS EnabledForIOS. Any other platform, such as the desktop
    // build, rejects whatever the flags say: the test is meant for phones, and a desktop run that took
    // part would mix into the phones' results.
    ProcessResult ProcessOn(Engine::RuntimePlatform platform) const;

    bool EnabledForIOS;
    bool EnabledForAndroid;
};

} // namespace Modules::Utility::ABTestSystem::Conditions
