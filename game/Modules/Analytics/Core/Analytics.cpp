/*
 * Fans analytics calls out to the registered platforms and runs the attribution service beside
 * them. InitInternal comes first and creates the component; Init then starts the platforms, the
 * service, the user id and the account link, in that order. Calls to platforms mostly pass through
 * ForEachPlatform, which contains their failures, while retention goes to the attribution service
 * alone. All state is static, so the component only supplies the frame updates and receives the
 * service's answers.
 */
#include "Modules/Analytics/Core/Analytics.h"

#include "Modules/Utility/YarvID/YarvIdHelper.h"
#include "Utility/DateTimeUtils/DateTimeUtils.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Core/TypeName.h"
#include "engine/Platform/AppEvents.h"
#include "engine/Storage/PlayerPrefs.h"
#include "sdk/Attribution/AttributionSdk.h"

#include <chrono>
#include <stdexcept>

namespace Modules::Analytics::Core {

using Modules::Utility::Parameters::ParameterMap;
using Sdk::Attribution::AttributionSdk;

using ::Utility::DateTimeUtils::DateTimeUtils;

namespace {

// Whole seconds since 1970-01-01 00:00 UTC on the device clock, without the test shift.
int64_t UtcNowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(DateTimeUtils::UtcNow().time_since_epoch())
        .count();
}

} // namespace

// Runs before Init so that StartAttribution has a component to register as the receiver. A
// repeated call reloads the settings and renews the subscriptions but keeps the existing
// component.
void Analytics::InitInternal() {
    Engine::Log("[analytics] internal init");
    _settings = AnalyticsSettings::Load();
    SubscribeToAppEvents();
    if (_instance)
        return;
    auto& object = Engine::GameObject::Create(GAME_OBJECT_NAME);
    Engine::DontDestroyOnLoad(object);
    _instance = &object.AddComponent<Analytics>();
}

void Analytics::Init() {
    if (_isInitialized)
        return;
    // Set before any platform runs, so a platform that calls Init from its own Initialize returns
    // at once instead of starting everything again.
    _isInitialized = true;
    Engine::Log("[analytics] init");
    ForEachPlatform("Initialize", [](IAnalyticsPlatform& platform) { platform.Initialize(); });
    // Comes before SendAccountLinkEvent because that event reads the device id from the
    // attribution service.
    StartAttribution();
    SetUserId(Modules::Utility::YarvID::YarvIdHelper::GetID());
    SendAccountLinkEvent();
}

void Analytics::StartAttribution() {
    // Init may come without the start-up hook (a scene built on its own); a missing asset was logged by Load.
    if (!_settings)
        _settings = AnalyticsSettings::Load();
    // Without settings only the attribution service is left out; Init still goes on with the user
    // id and the account link.
    if (!_settings)
        return;
    // The application id stays with the asset: the service is started without one.
    AttributionSdk::InitSdk(_settings->AppsFlyerSDKKey, std::nullopt, _instance.Get());
    AttributionSdk::StartSdk();
}

// Platforms belong here before Init, since Init is what calls Initialize on the ones registered by
// then.
void Analytics::AddPlatform(std::shared_ptr<IAnalyticsPlatform> platform) {
    if (!platform)
        throw std::invalid_argument("[analytics] AddPlatform needs a platform");
    // typeid of a reference to a polymorphic object gives its concrete class, so adapters of
    // different classes are all kept, while a second one of the same class is dropped without an
    // error.
    const IAnalyticsPlatform& added = *platform;
    if (!_addedPlatformTypes.insert(typeid(added)).second)
        return;
    _platforms.push_back(std::move(platform));
}

void Analytics::SetUserId(const std::string& id) {
    ForEachPlatform("SetUserId", [&](IAnalyticsPlatform& platform) { platform.SetUserId(id); });
}

void Analytics::SendEvent(const std::string& eventName, ParameterMap& parameters) {
    ForEachPlatform("SendEvent",
                    [&](IAnalyticsPlatform& platform) { platform.SendEvent(eventName, parameters); });
    // Tells that the event was handed out, not that every platform took it: a platform that threw
    // has its own error line from LogPlatformFailure.
    Engine::Log("[analytics] Event logged: " + eventName);
}

void Analytics::SendEvent(const std::string& eventName) {
    ParameterMap parameters;
    SendEvent(eventName, parameters);
}

void Analytics::SendFTUEEvent(const std::string& stepName, int32_t index) {
    ParameterMap parameters{{"step_name", stepName}, {"index", index}};
    SendEvent("ftue_step", parameters);
}

void Analytics::SendAccountLinkEvent() {
    ParameterMap parameters{{"user_id", Modules::Utility::YarvID::YarvIdHelper::GetID()},
                            {"appsflyer_id", AttributionSdk::GetDeviceId()}};
    SendEvent("account_link", parameters);
}

int32_t Analytics::InstallTimestamp() {
    // The default -1 marks an install moment not yet recorded. The first caller, GetInstallDate or
    // SendRetention, stores the current time, and later calls return that stored value.
    int32_t timestamp = Engine::PlayerPrefs::GetInt(INSTALL_TIMESTAMP_KEY, -1);
    if (timestamp < 0) {
        // The store holds 32-bit integers.
        timestamp = static_cast<int32_t>(UtcNowSeconds());
        Engine::PlayerPrefs::SetInt(INSTALL_TIMESTAMP_KEY, timestamp);
    }
    return timestamp;
}

DateTimeUtils::LocalTime Analytics::GetInstallDate() {
    return DateTimeUtils::ToLocalTime(std::chrono::sys_seconds(std::chrono::seconds(InstallTimestamp())));
}

void Analytics::SendRetention() {
    // Elapsed time, not calendar days: counted on the UTC clock so a daylight-saving change moves nothing.
    const int64_t days = (UtcNowSeconds() - InstallTimestamp()) / DateTimeUtils::DAY_SECONDS;
    // The division drops the fraction, so 1.9 days after install counts as day 1. Day 0, day 61
    // and a clock set back before the install send nothing, and neither does another start on a
    // day count already reported.
    if (days < 1 || days > LAST_RETENTION_DAY ||
        days == Engine::PlayerPrefs::GetInt(LAST_CLUSTER_DATE_KEY, -1))
        return;
    // Only the last reported count is kept, and days without a start are not made up: starts on
    // days 1 and 5 send those two alone. Storing it before the send means that a send that throws
    // is not repeated for that day.
    Engine::PlayerPrefs::SetInt(LAST_CLUSTER_DATE_KEY, static_cast<int32_t>(days));
    // The day count ends the event name, as in mmp_user_retained_d7 for day 7.
    AttributionSdk::SendEvent(RETENTION_EVENT_PREFIX + std::to_string(days), std::nullopt);
}

void Analytics::OnExceptionCaught(const std::exception& exception) {
    ForEachPlatform("HandleException",
                    [&](IAnalyticsPlatform& platform) { platform.HandleException(exception); });
}

void Analytics::SaveAll() {
    ForEachPlatform("Save", [](IAnalyticsPlatform& platform) { platform.Save(); });
}

size_t Analytics::PendingEventCount() {
    size_t count = 0;
    // A platform that does not override PendingCount adds zero.
    for (const auto& platform : _platforms)
        count += platform->PendingCount();
    return count;
}

void Analytics::LogPlatformFailure(const IAnalyticsPlatform& platform, const char* operation) {
    // An error, not an exception: a logged exception is reported to the platforms again.
    std::string reason = "unknown error";
    // Rethrows the exception being handled to learn its type, so this may be called only from
    // inside a catch block, as ForEachPlatform does; with no active exception the bare throw would
    // end the program.
    try {
        throw;
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
    }
    Engine::LogError(std::string("[analytics] ") + Engine::TypeName(typeid(platform)) + " failed in " +
                     operation + ": " + reason);
}

void Analytics::SubscribeToAppEvents() {
    // A second start-up replaces the first subscriptions rather than saving twice.
    Engine::AppEvents::Quitting().Unsubscribe(_quitListener);
    Engine::AppEvents::EnteredBackground().Unsubscribe(_backgroundListener);
    // The returned ids are kept for the unsubscribe that the next start-up begins with.
    _quitListener = Engine::AppEvents::Quitting().Subscribe(&SaveAll);
    _backgroundListener = Engine::AppEvents::EnteredBackground().Subscribe(&SaveAll);
}

void Analytics::DeleteAnalyticsData() {
    ForEachPlatform("DeletePlatformData",
                    [](IAnalyticsPlatform& platform) { platform.DeletePlatformData(); });
}

void Analytics::Start() {
    SendRetention();
}

void Analytics::Update() {
    // Read once, so every platform gets the same step for this frame.
    const float deltaTime = Engine::Time::DeltaTime();
    ForEachPlatform("Update", [&](IAnalyticsPlatform& platform) { platform.Update(deltaTime); });
    AttributionSdk::DeliverPendingCallbacks();
}

void Analytics::OnDestroy() {
    // Withdraws the receiver given in StartAttribution, so the service is not left with a pointer
    // to a destroyed component.
    AttributionSdk::RemoveReceiver(this);
}

void Analytics::onConversionDataSuccess(const std::string& conversionData) {
    // This answer and the three below are only logged; no analytics state depends on them.
    AttributionSdk::Log("onConversionDataSuccess", conversionData);
}

void Analytics::onConversionDataFail(const std::string& error) {
    AttributionSdk::Log("onConversionDataFail", error);
}

void Analytics::onAppOpenAttribution(const std::string& attributionData) {
    AttributionSdk::Log("onAppOpenAttribution", attributionData);
}

void Analytics::onAppOpenAttributionFailure(const std::string& error) {
    AttributionSdk::Log("onAppOpenAttributionFailure", error);
}

// Clears the statics only. The install moment and the last reported day stay in PlayerPrefs and
// outlive a reset.
void Analytics::Reset() {
    _instance.Reset();
    _settings.reset();
    _platforms.clear();
    _addedPlatformTypes.clear();
    _isInitialized = false;
    _quitListener = {};
    _backgroundListener = {};
}

} // namespace Modules::Analytics::Core
