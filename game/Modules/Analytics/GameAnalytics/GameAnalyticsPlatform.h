#pragma once

#include "Modules/Analytics/Core/AnalyticsJournal.h"
#include "Modules/Analytics/Core/IAnalyticsPlatform.h"
#include "Modules/Utility/Parameters/ParameterMap.h"
#include "sdk/GameAnalytics/GameAnalyticsSdk.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace Modules::Analytics::GameAnalytics {

// Forwards events to the category analytics service as they come (those before its start are held for
// it): level events become progression events, "ftue_step" a design event with a composed id, everything
// else a plain design event.
class GameAnalyticsPlatform final : public Core::IAnalyticsPlatform {
public:
    // The service's event categories.
    enum class GAEventType : int32_t {
        Business = 0,
        Ad = 1,
        Resource = 2,
        Progression = 3,
        Error = 4,
        Design = 5
    };

    // The platform's name in the analytics journal.
    static constexpr const char* JOURNAL_PLATFORM = "GameAnalytics";

    // Start-up hook: registers one instance with the analytics core.
    static void AddSelf();

    // Installs the event table and asks for the service's start, which waits for the user id (see Update).
    void Initialize() override;
    void Save() override {}
    // Never throws: an event the table cannot map is logged and sent as a plain design event.
    void SendEvent(const std::string& eventName,
                   const Modules::Utility::Parameters::ParameterMap& parameters) override;
    // A design event with id eventName, value 0 and the parameters as custom fields.
    void SendCustomEvent(const std::string& eventName,
                         const Modules::Utility::Parameters::ParameterMap& parameters);
    // Starts the service asked for by Initialize when no user id came before this frame.
    void Update(float deltaTime) override;
    // Switches submission off and drops the events still held for the start.
    void DeletePlatformData() override;
    // The service takes a custom user id only before its start, so the first one starts it.
    void SetUserId(const std::string& id) override;
    void HandleException(const std::exception&) override {}

    // Back to the empty table of process start.
    static void Reset() { eventMapping.clear(); }

private:
    struct DesignSubmission {
        std::string eventId;
        std::optional<double> value;
        Sdk::GameAnalytics::CustomFields fields;
    };
    struct ProgressionSubmission {
        Sdk::GameAnalytics::ProgressionStatus status;
        std::string progression01;
        std::optional<int32_t> score;
    };
    using Submission = std::variant<DesignSubmission, ProgressionSubmission>;
    // An event with the journal entry that tells what became of it.
    struct JournaledSubmission {
        Submission submission;
        uint64_t journalId;
    };

    static Submission Map(const std::string& eventName,
                          const Modules::Utility::Parameters::ParameterMap& parameters);
    static std::optional<Submission>
    MapProgression(const std::string& eventName,
                   const Modules::Utility::Parameters::ParameterMap& parameters);
    static std::optional<Submission>
    MapFtueStep(const Modules::Utility::Parameters::ParameterMap& parameters);
    static DesignSubmission PlainDesign(const std::string& eventName,
                                        const Modules::Utility::Parameters::ParameterMap& parameters);
    static bool Submit(const Submission& submission);
    static void Deliver(const JournaledSubmission& entry);
    // The name and parameters as submitted: the design id with every parameter, or the progression.
    static std::pair<std::string, std::vector<Core::JournalParameter>>
    JournalEntryOf(const Submission& submission,
                   const Modules::Utility::Parameters::ParameterMap& parameters);
    // Submits at once once the service has started, else holds the event for the start.
    void Enqueue(Submission submission, const Modules::Utility::Parameters::ParameterMap& parameters);
    void StartSdk();

    static inline std::unordered_map<std::string, GAEventType> eventMapping;

    bool _isStartRequested = false;
    bool _isSdkStarted = false;
    std::vector<JournaledSubmission> _held;
};

} // namespace Modules::Analytics::GameAnalytics
