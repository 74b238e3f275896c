#pragma once

#include "Modules/Analytics/Core/AnalyticsSettings.h"
#include "Modules/Analytics/Core/IAnalyticsPlatform.h"
#include "Modules/Utility/Parameters/ParameterMap.h"
#include "Utility/DateTimeUtils/DateTimeUtils.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "sdk/Attribution/IConversionDataReceiver.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

namespace Modules::Analytics::Core {

// The single route of every analytics event to the registered platforms, and the per-frame component
// on the surviving "AnalyticsGO" object that drives them and receives the attribution service's answers.
class Analytics final : public Engine::Component, public Sdk::Attribution::IConversionDataReceiver {
public:
    static constexpr const char* GAME_OBJECT_NAME = "AnalyticsGO";
    static constexpr const char* INSTALL_TIMESTAMP_KEY = "yarv_install_ts";
    static constexpr const char* LAST_CLUSTER_DATE_KEY = "yarv_last_cluster_date";
    static constexpr const char* RETENTION_EVENT_PREFIX = "mmp_user_retained_d";
    static constexpr int32_t LAST_RETENTION_DAY = 60;

    // Start-up hook: loads the settings and creates the surviving "AnalyticsGO" with this component.
    static void InitInternal();
    // Starts platforms, the attribution service, the user id and the account link; once per run.
    static void Init();

    // Adds a platform unless one of the same concrete type is already registered.
    static void AddPlatform(std::shared_ptr<IAnalyticsPlatform> platform);
    static void SetUserId(const std::string& id);
    // Hands the same map to every platform in registration order.
    static void SendEvent(const std::string& eventName,
                          Modules::Utility::Parameters::ParameterMap& parameters);
    // Sends with a fresh empty map, the form of a call without parameters.
    static void SendEvent(const std::string& eventName);
    static void SendFTUEEvent(const std::string& stepName, int32_t index);
    // Ties the user id to the attribution service's device id.
    static void SendAccountLinkEvent();
    // The install moment in local time, recorded as now the first time it is asked for.
    static ::Utility::DateTimeUtils::DateTimeUtils::LocalTime GetInstallDate();
    // Tells the attribution service the day count since install, once per day count from 1 to 60.
    static void SendRetention();
    static void OnExceptionCaught(const std::exception& exception);
    // Every platform persists what it holds; runs when the app quits or goes to the background.
    static void SaveAll();
    // Events the platforms hold that their services have not taken yet.
    static size_t PendingEventCount();

    // The component on "AnalyticsGO"; null before InitInternal.
    static Analytics* GetInstance() { return _instance.Get(); }
    static void Reset();

    void DeleteAnalyticsData();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

private:
    // Indexed, so a platform added during a call cannot invalidate the loop. Each call is guarded: a
    // platform that fails is logged and the platforms after it still get the call.
    template <typename F>
    static void ForEachPlatform(const char* operation, F&& call) {
        for (size_t i = 0; i < _platforms.size(); ++i) {
            const std::shared_ptr<IAnalyticsPlatform> platform = _platforms[i];
            try {
                call(*platform);
            } catch (...) {
                LogPlatformFailure(*platform, operation);
            }
        }
    }
    static void LogPlatformFailure(const IAnalyticsPlatform& platform, const char* operation);
    static void SubscribeToAppEvents();
    static void StartAttribution();
    static int32_t InstallTimestamp();

    static inline Engine::Ref<Analytics> _instance;
    static inline std::optional<AnalyticsSettings> _settings;
    static inline std::vector<std::shared_ptr<IAnalyticsPlatform>> _platforms;
    static inline std::unordered_set<std::type_index> _addedPlatformTypes;
    static inline bool _isInitialized = false;
    static inline Engine::ListenerId _quitListener;
    static inline Engine::ListenerId _backgroundListener;
};

} // namespace Modules::Analytics::Core
