/*
 * Feeds the debug panel by handing it functions instead of values, so stage, swipe factor, views
 * and status line are looked up when those functions run. Each view is built afresh on every call
 * and nothing is cached here. The event view goes platform by platform through the analytics
 * journal, turning entries into rows with a tone and a detail text. The client view takes one
 * status from each service and shapes it into a section with a single row.
 */
#include "GameDebugOptions.h"

#include "LevelEditor/GameController.h"
#include "Modules/Analytics/Core/AnalyticsJournal.h"
#include "Modules/Utility/InputController/InputControllerBase.h"
#include "engine/Debug/DebugOptions.h"
#include "sdk/Firebase/FirebaseAnalytics.h"
#include "sdk/GameAnalytics/GameAnalyticsSdk.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Game {
namespace {

using LevelEditor::GameController;
using Modules::Analytics::Core::AnalyticsJournal;
using Modules::Analytics::Core::JournalEntry;
using Modules::Analytics::Core::JournalStatus;
using Modules::Utility::InputController::InputControllerBase;

// The switch has no default, so a compiler that checks enum switches can point out a status added
// later; the last return covers a value outside the three.
Engine::DebugTone ToneOf(JournalStatus status) {
    switch (status) {
    case JournalStatus::Pending:
        return Engine::DebugTone::Waiting;
    case JournalStatus::Sent:
        return Engine::DebugTone::Done;
    case JournalStatus::Refused:
        return Engine::DebugTone::Failed;
    }
    return Engine::DebugTone::Plain;
}

// Real time since start as "m:ss.s"; rounded to tenths first, so 59.96 s reads 1:00.0 and never 0:60.0.
std::string FormatTime(double seconds) {
    // Working in whole tenths keeps the three fields consistent: 75.34 s gives 753 tenths, which
    // split into 1 minute, 15 seconds and 3 tenths, "1:15.3". A negative time is clamped to
    // "0:00.0".
    const long long tenths = std::max(0LL, std::llround(seconds * 10.0));
    return fmt::format("{}:{:02}.{}", tenths / 600, tenths % 600 / 10, tenths % 10);
}

// The refusal note first, then a line per parameter.
std::string DetailOf(const JournalEntry& entry) {
    std::string detail = entry.note;
    for (const auto& parameter : entry.parameters) {
        // The line break goes only between parts, so an entry without a note starts with its first
        // parameter, and one with neither gives an empty text.
        if (!detail.empty())
            detail += '\n';
        detail += fmt::format("{} ({}): {}", parameter.name, parameter.kind, parameter.value);
    }
    return detail;
}

std::string SummaryOf(std::string_view platform, const std::deque<JournalEntry>& entries) {
    std::vector<std::string> parts;
    // No value means there is no queue length to show and the part is left out; an empty queue
    // still reads "queue: 0 pending".
    if (const std::optional<size_t> queued = AnalyticsJournal::QueueLength(platform))
        parts.push_back(fmt::format("queue: {} pending", *queued));
    const auto refused = std::count_if(entries.begin(), entries.end(), [](const JournalEntry& entry) {
        return entry.status == JournalStatus::Refused;
    });
    if (refused > 0)
        parts.push_back(fmt::format("{} refused", refused));
    // With 4 events queued and 2 refused this reads "queue: 4 pending · 2 refused"; with no parts
    // it is empty, without a stray separator.
    return fmt::format("{}", fmt::join(parts, " \u00b7 "));
}

Engine::DebugViewSection SectionOf(const std::string& platform) {
    const std::deque<JournalEntry>& entries = AnalyticsJournal::Entries(platform);
    // The three headings must stay in step with the three cells each row gets below: name, time,
    // status.
    Engine::DebugViewSection section{platform, SummaryOf(platform, entries), {"Event", "Time", "Status"}, {}};
    section.rows.reserve(entries.size());
    // Walking from the back puts the journal's last entry at the top. Each row carries the entry's
    // own id, since its position shifts whenever a newer entry arrives.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        section.rows.push_back({entry->id,
                                {entry->name, FormatTime(entry->time), ToString(entry->status)},
                                ToneOf(entry->status),
                                DetailOf(*entry)});
    return section;
}

// Idle gets the Done tone because nothing is being sent; waiting to retry gets the Failed tone
// although another attempt is due.
Engine::DebugTone ToneOf(Sdk::ClientStatus::State state) {
    switch (state) {
    case Sdk::ClientStatus::State::Off:
        return Engine::DebugTone::Plain;
    case Sdk::ClientStatus::State::Idle:
        return Engine::DebugTone::Done;
    case Sdk::ClientStatus::State::Sending:
        return Engine::DebugTone::Waiting;
    case Sdk::ClientStatus::State::WaitingToRetry:
        return Engine::DebugTone::Failed;
    }
    return Engine::DebugTone::Plain;
}

std::string StateText(const Sdk::ClientStatus& status) {
    if (status.state != Sdk::ClientStatus::State::WaitingToRetry)
        return Sdk::ToString(status.state);
    // The retry time is read only in the waiting state. It is measured on the steady clock, so a
    // change of the device's wall clock does not disturb the countdown.
    const std::chrono::duration<double> left = status.retryAt - std::chrono::steady_clock::now();
    // 2.34 s left reads "(in 2.3 s)"; a retry time already past gives a negative difference, shown
    // as 0.0.
    return fmt::format("{} (in {:.1f} s)", Sdk::ToString(status.state), std::max(0.0, left.count()));
}

// The state and outbox beside the service's name; the last error, which may be long, has the row's width.
Engine::DebugViewSection ClientSectionOf(const char* service, const Sdk::ClientStatus& status) {
    std::string summary = fmt::format("{} \u00b7 outbox: {}", StateText(status), status.outboxLength);
    if (status.droppedCount > 0)
        summary += fmt::format(" \u00b7 {} dropped", status.droppedCount);
    // The row keeps id 1 on every rebuild. Its tone follows the client's present state and not the
    // error text, so an idle client with an error still recorded shows it in the Done tone.
    Engine::DebugViewRow row{
        1, {status.lastError.empty() ? "none" : status.lastError}, ToneOf(status.state), ""};
    return {service, std::move(summary), {"Last error"}, {std::move(row)}};
}

} // namespace

void GameDebugOptions::Register() {
    Engine::DebugOptions::AddInt(LEVEL_SYSTEM, LEVEL_INDEX, &GameController::LevelIndexStaged,
                                 &GameController::SetLevelIndexStaged);
    Engine::DebugOptions::AddAction(LEVEL_SYSTEM, LOAD_LEVEL, &GameController::LoadLevelSr);
    Engine::DebugOptions::AddInt(INPUT, MOVE_THRESHOLD_FACTOR, &InputControllerBase::GetMoveThresholdFactor,
                                 &InputControllerBase::SetMoveThresholdFactor);
    Engine::DebugOptions::AddView(ANALYTICS, EVENTS, &AnalyticsEvents);
    Engine::DebugOptions::AddView(ANALYTICS, CLIENTS, &AnalyticsClients);
    Engine::DebugOptions::SetStatusSource(&CurrentStage);
}

std::string GameDebugOptions::CurrentStage() {
    const GameController* controller = GameController::Ins();
    if (!controller)
        return "No stage";
    return fmt::format("Level {} \u00b7 Stage {}", controller->LevelIndex, controller->StageIndex);
}

Engine::DebugView GameDebugOptions::AnalyticsEvents() {
    Engine::DebugView view;
    for (const std::string& platform : AnalyticsJournal::Platforms())
        view.sections.push_back(SectionOf(platform));
    return view;
}

Engine::DebugView GameDebugOptions::AnalyticsClients() {
    // The outer braces make the view and the inner ones its list of sections, so both services
    // appear in this order whatever state they are in.
    return {{ClientSectionOf(Sdk::GameAnalytics::GameAnalyticsSdk::SERVICE_NAME,
                             Sdk::GameAnalytics::GameAnalyticsSdk::Status()),
             ClientSectionOf(Sdk::Firebase::FirebaseAnalytics::SERVICE_NAME,
                             Sdk::Firebase::FirebaseAnalytics::Status())}};
}

} // namespace Game
