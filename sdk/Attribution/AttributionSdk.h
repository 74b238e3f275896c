#pragma once

#include "sdk/Attribution/IConversionDataReceiver.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Sdk::Attribution {

// Stand-in for the mobile attribution service: every call is recorded in analytics/attribution.jsonl.
// The developer key is only checked for presence and never kept, logged or recorded.
class AttributionSdk {
public:
    using EventValues = std::map<std::string, std::string>;

    static constexpr const char* SERVICE_NAME = "attribution";
    static constexpr const char* DEVICE_ID_KEY = "attribution_device_id";

    // Writes the service's log lines to the engine log as well.
    static void SetIsDebug(bool isDebug);
    static void InitSdk(const std::string& devKey, const std::optional<std::string>& appId,
                        IConversionDataReceiver* receiver);
    // Asks for the conversion data, answered to the receiver on a later frame.
    static void StartSdk();
    // The id this device keeps for the service, made on first use.
    static std::string GetDeviceId();
    static void SendEvent(const std::string& eventName, const std::optional<EventValues>& values);
    static void Log(const std::string& methodName, const std::string& message);

    // Frame step: hands answers queued in earlier frames to the receiver.
    static void DeliverPendingCallbacks();
    // Forgets the receiver if it is this one, so no answer reaches a destroyed object.
    static void RemoveReceiver(const IConversionDataReceiver* receiver);

    static void Reset();

private:
    enum class Callback { ConversionDataSuccess, ConversionDataFail };
    struct PendingCallback {
        uint64_t queuedInFrame;
        Callback callback;
        std::string payload;
    };

    static std::string StoredDeviceId();
    static void Deliver(const PendingCallback& pending);

    static inline bool _isDebug = false;
    static inline bool _isInitialized = false;
    static inline bool _hasDevKey = false;
    static inline IConversionDataReceiver* _receiver = nullptr;
    static inline std::vector<PendingCallback> _pending;
};

} // namespace Sdk::Attribution
