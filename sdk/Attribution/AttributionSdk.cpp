/*
 * Records the calls made to the service and plays its conversion answer back to one receiver.
 * InitSdk stores the receiver and whether a key was given, StartSdk queues a success or failure
 * stamped with the current frame, and DeliverPendingCallbacks hands it over on a later frame.
 * InitSdk has to come first, as a start without it is recorded but gets no answer. All state is
 * static and held in memory, except the device id, which lives in PlayerPrefs.
 */
#include "sdk/Attribution/AttributionSdk.h"

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Storage/PlayerPrefs.h"
#include "sdk/ServiceRecorder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>

namespace Sdk::Attribution {
namespace {

using nlohmann::ordered_json;

// Call and frame come first in the record because ordered_json keeps insertion order. A detail
// with either of those names would overwrite it, since update replaces existing keys.
void Record(const char* call, ordered_json details = ordered_json::object()) {
    ordered_json record = {{"call", call}, {"frame", Engine::Time::FrameCount()}};
    record.update(details);
    ServiceRecorder(AttributionSdk::SERVICE_NAME).Append(record);
}

std::string ConversionData(bool isFirstLaunch) {
    return ordered_json{{"af_status", "Organic"}, {"is_first_launch", isFirstLaunch}}.dump();
}

} // namespace

void AttributionSdk::SetIsDebug(bool isDebug) {
    _isDebug = isDebug;
    Record("set_debug", {{"debug", isDebug}});
}

// The receiver is not owned and must be taken out with RemoveReceiver before it is destroyed. A
// second call replaces it, and answers already queued then go to the new one.
void AttributionSdk::InitSdk(const std::string& devKey, const std::optional<std::string>& appId,
                             IConversionDataReceiver* receiver) {
    _isInitialized = true;
    _hasDevKey = !devKey.empty();
    _receiver = receiver;
    Record("init", {{"key_set", _hasDevKey},
                    {"app_id", appId ? ordered_json(*appId) : ordered_json(nullptr)},
                    {"receiver_set", receiver != nullptr}});
}

void AttributionSdk::StartSdk() {
    // Must be checked before StoredDeviceId, which creates the key and would make a first launch
    // look like a later one.
    const bool isFirstLaunch = !Engine::PlayerPrefs::HasKey(DEVICE_ID_KEY);
    const std::string deviceId = StoredDeviceId();
    Record("start", {{"initialized", _isInitialized}, {"device_id", deviceId}});
    if (!_isInitialized)
        return;
    const uint64_t frame = Engine::Time::FrameCount();
    if (_hasDevKey)
        _pending.push_back({frame, Callback::ConversionDataSuccess, ConversionData(isFirstLaunch)});
    else
        _pending.push_back({frame, Callback::ConversionDataFail, "developer key missing"});
}

std::string AttributionSdk::GetDeviceId() {
    std::string id = StoredDeviceId();
    Record("get_device_id", {{"device_id", id}});
    return id;
}

// An empty stored id counts as missing, so a new one is made and saved, and later calls return the
// same id.
std::string AttributionSdk::StoredDeviceId() {
    std::string id = Engine::PlayerPrefs::GetString(DEVICE_ID_KEY);
    if (id.empty()) {
        id = Engine::InstallRandom::NewUuid();
        Engine::PlayerPrefs::SetString(DEVICE_ID_KEY, id);
    }
    return id;
}

// Absent values are recorded as null, which keeps them distinct from an empty map, recorded as an
// empty object.
void AttributionSdk::SendEvent(const std::string& eventName, const std::optional<EventValues>& values) {
    Record("event",
           {{"name", eventName}, {"values", values ? ordered_json(*values) : ordered_json(nullptr)}});
}

void AttributionSdk::Log(const std::string& methodName, const std::string& message) {
    Record("log", {{"method", methodName}, {"message", message}});
    if (_isDebug)
        Engine::Log("[attribution] " + methodName + ": " + message);
}

void AttributionSdk::DeliverPendingCallbacks() {
    // Queued in frame order, so the answers due are a prefix. Taken out first: a receiver may call back
    // into the service while it is answered.
    const uint64_t frame = Engine::Time::FrameCount();
    // An answer queued in the current frame has to wait. With stamps 10, 10 and 11 in frame 11,
    // the first two are due and the third stays.
    const auto firstLater = std::find_if(_pending.begin(), _pending.end(), [frame](const PendingCallback& p) {
        return p.queuedInFrame >= frame;
    });
    std::vector<PendingCallback> due(std::make_move_iterator(_pending.begin()),
                                     std::make_move_iterator(firstLater));
    _pending.erase(_pending.begin(), firstLater);
    for (const auto& pending : due)
        Deliver(pending);
}

void AttributionSdk::Deliver(const PendingCallback& pending) {
    const bool success = pending.callback == Callback::ConversionDataSuccess;
    // Recorded even without a receiver, with delivered false, so an answer that reached nobody
    // still leaves a trace.
    Record("callback", {{"name", success ? "onConversionDataSuccess" : "onConversionDataFail"},
                        {"payload", pending.payload},
                        {"delivered", _receiver != nullptr}});
    if (!_receiver)
        return;
    if (success)
        _receiver->onConversionDataSuccess(pending.payload);
    else
        _receiver->onConversionDataFail(pending.payload);
}

void AttributionSdk::RemoveReceiver(const IConversionDataReceiver* receiver) {
    // Compared first, so an old receiver going away does not remove a newer one that has replaced
    // it.
    if (_receiver == receiver)
        _receiver = nullptr;
}

void AttributionSdk::Reset() {
    _isDebug = false;
    _isInitialized = false;
    _hasDevKey = false;
    _receiver = nullptr;
    _pending.clear();
}

} // namespace Sdk::Attribution
