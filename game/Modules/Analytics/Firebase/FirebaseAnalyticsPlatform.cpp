/*
 * Holds analytics events in a list until the service can take them, and mirrors that list to the
 * queue file so that they survive a restart. SendEvent converts, journals and appends an event;
 * Update then applies the dependency answer, logs write failures, pumps the service, starts a
 * batch when the interval has passed and saves a changed list. Events may arrive before the
 * service is ready, since a batch removes nothing until an Available answer was applied. The
 * list's lock is recursive because SaveEventList takes it again under callers that already hold
 * it.
 */
#include "Modules/Analytics/Firebase/FirebaseAnalyticsPlatform.h"

#include "Modules/Analytics/Core/Analytics.h"
#include "Modules/Analytics/Core/AnalyticsJournal.h"
#include "Modules/Analytics/Firebase/EventQueueFile.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Storage/Application.h"
#include "sdk/Firebase/Crashlytics.h"
#include "sdk/Firebase/FirebaseAnalytics.h"

#include <algorithm>
#include <vector>

namespace Modules::Analytics::Firebase {

using Core::AnalyticsJournal;
using Core::JournalParameter;
using Core::JournalStatus;
using Modules::Utility::Parameters::ParameterMap;
using Modules::Utility::Parameters::ParameterValue;
using Sdk::Firebase::DependencyStatus;
using Sdk::Firebase::FirebaseAnalytics;
using Sdk::Firebase::Parameter;

namespace {

// 64-bit integers and doubles keep their kind; everything else, 32-bit integers included, goes as text.
Parameter::Value ConvertValue(const ParameterValue& value) {
    if (const auto* integer = std::get_if<int64_t>(&value))
        return *integer;
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    return Modules::Utility::Parameters::ToText(value);
}

// The kinds follow what ConvertValue produces, so a 64-bit 7 is journaled as int64 but a 32-bit 7
// as text. After the two number checks a text must be left, as std::get throws for any other kind.
JournalParameter ToJournal(const Parameter& parameter) {
    if (const auto* integer = std::get_if<int64_t>(&parameter.value))
        return {parameter.name, "int64", std::to_string(*integer)};
    if (const auto* number = std::get_if<double>(&parameter.value))
        return {parameter.name, "double", Modules::Utility::Parameters::ToText(*number)};
    return {parameter.name, "text", std::get<std::string>(parameter.value)};
}

// The returned id goes into the event's journalId, through which a later send, drop or deletion
// updates this same entry.
uint64_t AddToJournal(const PendingEvent& event) {
    std::vector<JournalParameter> parameters;
    parameters.reserve(event.parameters.size());
    std::transform(event.parameters.begin(), event.parameters.end(), std::back_inserter(parameters),
                   ToJournal);
    return AnalyticsJournal::Add(FirebaseAnalyticsPlatform::JOURNAL_NAME, event.name, std::move(parameters));
}

} // namespace

// The instance must be owned by a shared_ptr: shared_from_this in SendEventListRoutine throws
// without one, and the weak pointer taken in Initialize would be empty.
void FirebaseAnalyticsPlatform::AddSelf() {
    Core::Analytics::AddPlatform(std::make_shared<FirebaseAnalyticsPlatform>());
}

std::filesystem::path FirebaseAnalyticsPlatform::QueueFilePath() {
    // Joined as text because the name starts with a slash: the path operator / would take it as an
    // absolute path and discard the folder. A folder "/data" gives "/data/yarv_anx_firebase".
    return Engine::Application::PersistentDataPath().string() + QUEUE_FILE_NAME;
}

void FirebaseAnalyticsPlatform::Initialize() {
    // The worker only posts the answer; the main thread applies it in Update, so nothing here is shared
    // between threads but the mailbox.
    Sdk::Firebase::FirebaseApp::CheckAndFixDependenciesAsync([mailbox = _mailbox](DependencyStatus status) {
        std::lock_guard lock(mailbox->mutex);
        mailbox->status = status;
    });
    sendInterval = SEND_INTERVAL;
    initialSendInterval = SEND_INTERVAL;
    // Weak, as the inspector may outlive this platform.
    AnalyticsJournal::SetQueueLengthSource(JOURNAL_NAME, [weak = weak_from_this()] {
        const auto self = weak.lock();
        return self ? self->eventList.size() : 0;
    });
    LoadEventList();
}

void FirebaseAnalyticsPlatform::ApplyDependencyStatus() {
    std::optional<DependencyStatus> status;
    {
        std::lock_guard lock(_mailbox->mutex);
        // Taking the answer out empties the mailbox, so it is applied once, and the mutex is free
        // again before the service is called.
        status = std::exchange(_mailbox->status, std::nullopt);
    }
    if (!status)
        return;
    // With any other answer isFirebaseInitialized stays false: events go on being queued and
    // saved, but no batch sends them.
    if (*status != DependencyStatus::Available) {
        Engine::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                         Sdk::Firebase::ToString(*status));
        return;
    }
    app = Sdk::Firebase::FirebaseApp::DefaultInstance();
    Engine::Log("[analytics] Firebase App Created");
    isFirebaseInitialized = true;
    // An id set before the service was ready was only remembered by SetUserId, so it is passed on
    // here.
    if (!userId.empty())
        FirebaseAnalytics::SetUserId(userId);
}

void FirebaseAnalyticsPlatform::SetUserId(const std::string& id) {
    userId = id;
    if (isFirebaseInitialized)
        FirebaseAnalytics::SetUserId(id);
}

void FirebaseAnalyticsPlatform::SendEvent(const std::string& eventName, const ParameterMap& parameters) {
    PendingEvent event{eventName, {}};
    event.parameters.reserve(parameters.Size());
    for (const auto& [name, value] : parameters)
        event.parameters.push_back({name, ConvertValue(value)});
    Append(std::move(event));
}

// Journals the event first, since the list entry must carry its journal id. At 10000 waiting
// events the next one makes 10001, and the front, which is the oldest, is dropped and marked as
// refused. The warning is logged for the first drop only, while _droppedCount goes on counting.
void FirebaseAnalyticsPlatform::Append(PendingEvent event) {
    event.journalId = AddToJournal(event);
    eventList.push_back(std::move(event));
    _isDirty = true;
    if (eventList.size() <= MAX_PENDING)
        return;
    AnalyticsJournal::SetStatus(eventList.front().journalId, JournalStatus::Refused, "dropped: queue full");
    eventList.pop_front();
    if (_droppedCount++ == 0)
        Engine::LogWarning("[analytics] more than " + std::to_string(MAX_PENDING) +
                           " events wait for the service; the oldest are dropped");
}

void FirebaseAnalyticsPlatform::Update(float) {
    // Applied before the batch check, so a batch started below already sees the service as ready.
    ApplyDependencyStatus();
    LogWriterErrors();
    Sdk::Firebase::FirebaseAnalytics::Pump();
    std::lock_guard lock(lockObj);
    // With lastSend at 12 and an interval of 5, a batch starts once the clock is past 17. Without
    // an analytics instance nothing starts and lastSend is unchanged, so the next Update tries
    // again.
    if (!eventList.empty() && lastSend < Engine::Time::RealtimeSinceStartup() - sendInterval &&
        !isWebRequestRunning) {
        if (Core::Analytics* component = Core::Analytics::GetInstance())
            component->StartRoutine(SendEventListRoutine());
    }
    PersistIfDue();
}

Engine::Routine FirebaseAnalyticsPlatform::SendEventListRoutine() {
    return RunBatch(shared_from_this());
}

// Holding the platform keeps it alive for the routine; the lock is a local, so it is released however
// the routine ends, also when it is destroyed after its first step.
Engine::Routine FirebaseAnalyticsPlatform::RunBatch(std::shared_ptr<FirebaseAnalyticsPlatform> self) {
    // Set before the readiness check, so a service that is not ready is asked again after a full
    // interval and not on the next frame.
    self->lastSend = Engine::Time::RealtimeSinceStartup();
    self->isWebRequestRunning = true;
    if (!self->isFirebaseInitialized) {
        self->isWebRequestRunning = false;
        co_return;
    }
    // Held across the co_await below, so the routine must be resumed or destroyed on the thread
    // that locked it. That thread can still lock again in Update, as the mutex is recursive.
    std::unique_lock lock(self->lockObj);
    // 250 waiting events leave in batches of 100, 100 and 50.
    const size_t count = std::min(BATCH_SIZE, self->eventList.size());
    // At least once: entries leave the list and the file only after the service took them.
    for (size_t i = 0; i < count; ++i)
        self->SendToService(self->eventList[i]);
    self->eventList.erase(self->eventList.begin(),
                          self->eventList.begin() + static_cast<std::ptrdiff_t>(count));
    self->SaveEventList();
    self->isWebRequestRunning = false;
    co_await Engine::NextFrame{};
    self->sendInterval = self->initialSendInterval;
}

// A refusal is recorded in the journal but not reported to RunBatch, which erases the whole batch
// either way, so a refused event is not tried again.
void FirebaseAnalyticsPlatform::SendToService(const PendingEvent& event) const {
    if (FirebaseAnalytics::LogEvent(event.name, event.parameters))
        AnalyticsJournal::SetStatus(event.journalId, JournalStatus::Sent);
    else
        AnalyticsJournal::SetStatus(event.journalId, JournalStatus::Refused,
                                    FirebaseAnalytics::Refusal(event.name, event.parameters));
}

// Groups changes into one write per interval; either clock reaching 0.25 s is enough. Before the
// load nothing is written, as the file may still hold a previous run's events.
void FirebaseAnalyticsPlatform::PersistIfDue() {
    if (!_isDirty || !_isListLoaded)
        return;
    const bool gameClockDue = Engine::Time::RealtimeSinceStartup() - _lastPersist >= PERSIST_INTERVAL;
    const bool wallClockDue =
        std::chrono::steady_clock::now() - _lastPersistWall >= std::chrono::duration<float>(PERSIST_INTERVAL);
    if (gameClockDue || wallClockDue)
        SaveEventList();
}

QueueFileWriter& FirebaseAnalyticsPlatform::Writer() {
    if (!_writer)
        _writer = std::make_unique<QueueFileWriter>(QueueFilePath());
    return *_writer;
}

void FirebaseAnalyticsPlatform::SaveEventList() {
    // Written before the previous run's file was read, it would replace that file's entries.
    if (!_isListLoaded)
        LoadEventList();
    std::lock_guard lock(lockObj);
    // The list is turned into bytes under the lock, so the writer never touches the list itself.
    // Clearing _isDirty means the bytes were handed over, not that they are on disk; a failure
    // comes back through LogWriterErrors.
    Writer().Submit(EventQueueFile::Serialize(eventList));
    _isDirty = false;
    _lastPersist = Engine::Time::RealtimeSinceStartup();
    _lastPersistWall = std::chrono::steady_clock::now();
}

void FirebaseAnalyticsPlatform::LoadEventList() {
    if (_isListLoaded)
        return;
    // Set before reading, so a failed load is not repeated and SaveEventList cannot come back
    // here.
    _isListLoaded = true;
    const std::filesystem::path path = QueueFilePath();
    std::string bytes;
    try {
        bytes = EventQueueFile::ReadFile(path);
    } catch (const std::exception& error) {
        // A file that does not exist yet also ends here, and the list simply starts without stored
        // events.
        Engine::LogWarning(std::string("[analytics] LoadEventList: ") + error.what());
        return;
    }
    std::lock_guard lock(lockObj);
    try {
        std::deque<PendingEvent> stored = EventQueueFile::Parse(bytes);
        // The journal keeps its newest entries only: the older stored events would fall out of it at once.
        const auto journaled =
            static_cast<std::ptrdiff_t>(std::min(stored.size(), AnalyticsJournal::CAPACITY));
        // With 300 stored events and a capacity of 200, the loop would start at index 100 and
        // journal the last 200, oldest first.
        for (auto event = stored.end() - journaled; event != stored.end(); ++event)
            event->journalId = AddToJournal(*event);
        // The file's entries are older than any sent in this run before the load.
        eventList.insert(eventList.begin(), std::make_move_iterator(stored.begin()),
                         std::make_move_iterator(stored.end()));
        _isDirty = _isDirty || !stored.empty();
    } catch (const std::exception& error) {
        // The bytes were read but refused by Parse. The file is renamed because the next save
        // would otherwise replace it.
        std::string message = std::string("[analytics] LoadEventList: ") + error.what();
        try {
            message += "; kept as " + EventQueueFile::MoveAside(path).string();
        } catch (const std::exception& moveError) {
            message += std::string("; could not move it aside: ") + moveError.what();
        }
        Engine::LogWarning(message);
    }
}

// Blocks until the writer is done with this list, unlike the periodic save, which only hands the
// bytes over.
void FirebaseAnalyticsPlatform::Save() {
    SaveEventList();
    WaitForQueueFile();
}

void FirebaseAnalyticsPlatform::WaitForQueueFile() {
    if (_writer)
        _writer->Flush();
    LogWriterErrors();
}

void FirebaseAnalyticsPlatform::LogWriterErrors() {
    if (!_writer)
        return;
    // TakeErrors empties the writer's list, so each failure is logged once.
    for (const std::string& error : _writer->TakeErrors())
        Engine::LogError("[analytics] Event List Save Error: " + error);
}

void FirebaseAnalyticsPlatform::DeletePlatformData() {
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(false);
    FirebaseAnalytics::ResetAnalyticsData();
    // A deleted user's events must not go out later, nor those a previous run left in the file.
    _isListLoaded = true;
    std::lock_guard lock(lockObj);
    // The ids are needed before the list is cleared. Saving the empty list then replaces the
    // stored events in the file.
    for (const PendingEvent& event : eventList)
        AnalyticsJournal::SetStatus(event.journalId, JournalStatus::Refused, "deleted with the user's data");
    eventList.clear();
    SaveEventList();
}

void FirebaseAnalyticsPlatform::HandleException(const std::exception& exception) {
    Sdk::Firebase::Crashlytics::RecordException(exception);
}

} // namespace Modules::Analytics::Firebase
