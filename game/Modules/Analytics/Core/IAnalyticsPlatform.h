#pragma once

#include "Modules/Utility/Parameters/ParameterMap.h"

#include <cstddef>
#include <exception>
#include <string>

namespace Modules::Analytics::Core {

// An adapter for one outside analytics service; the core calls every registered one in turn.
class IAnalyticsPlatform {
public:
    virtual ~IAnalyticsPlatform() = default;

    // Starts the service; called once from Analytics::Init.
    virtual void Initialize() = 0;
    // Persists anything pending.
    virtual void Save() = 0;
    // The map is the caller's and shared by every platform of one send, so it is read-only here.
    virtual void SendEvent(const std::string& eventName,
                           const Modules::Utility::Parameters::ParameterMap& parameters) = 0;
    virtual void Update(float deltaTime) = 0;
    // Stops collection and drops what the service holds for this user.
    virtual void DeletePlatformData() = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void HandleException(const std::exception& exception) = 0;
    // Events taken but not yet handed to the service.
    virtual size_t PendingCount() const { return 0; }
};

} // namespace Modules::Analytics::Core
