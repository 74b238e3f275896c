/*
 * Picks the flag that decides for a platform; Process only supplies the running one, so ProcessOn
 * can be asked about any other.
 */
#include "Modules/Utility/ABTestSystem/Conditions/PlatformCondition.h"

namespace Modules::Utility::ABTestSystem::Conditions {

ProcessResult PlatformCondition::Process() const {
    return ProcessOn(Engine::Application::Platform());
}

ProcessResult PlatformCondition::ProcessOn(Engine::RuntimePlatform platform) const {
    switch (platform) {
    case Engine::RuntimePlatform::Android:
        return PassOrReject(EnabledForAndroid);
    case Engine::RuntimePlatform::IPhonePlayer:
        return PassOrReject(EnabledForIOS);
    // Leaves the switch for the Reject below, as does a value without a case.
    case Engine::RuntimePlatform::LinuxPlayer:
        break;
    }
    return ProcessResult::Reject;
}

} // namespace Modules::Utility::ABTestSystem::Conditions
