#pragma once

#include <string>

namespace Sdk::Attribution {

// Receives the attribution service's answers, always on a frame after the call that asked for them.
class IConversionDataReceiver {
public:
    virtual ~IConversionDataReceiver() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

} // namespace Sdk::Attribution
