#pragma once

#include "Modules/Analytics/Core/IAnalyticsPlatform.h"
#include "Modules/Analytics/Firebase/PendingEvent.h"
#include "Modules/Analytics/Firebase/QueueFileWriter.h"
#include "engine/Core/Routine.h"
#include "sdk/Firebase/DependencyStatus.h"
#include "sdk/Firebase/FirebaseApp.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Modules::Analytics::Firebase {

// The platform of the queued analytics service: events wait in a list, mirrored to the queue file, and go
// to the service in batches of at most 100, one batch at most every 5 s; caught errors go to the
// crash-reporting service.
class FirebaseAnalyticsPlatform final : public Core::IAnalyticsPlatform,
                                        public std::enable_shared_from_this<FirebaseAnalyticsPlatform> {
public:
    static constexpr const char* QUEUE_FILE_NAME = "/yarv_anx_firebase";
    static constexpr const char* JOURNAL_NAME = "Firebase";
    static constexpr size_t BATCH_SIZE = 100;
    static constexpr float SEND_INTERVAL = 5.0f;
    // Above this many waiting events the oldest are dropped: a service that never answers must not
    // grow the list and the file without end.
    static constexpr size_t MAX_PENDING = 10000;
    // A pending event reaches the file within about this long, so a killed process loses at most that.
    static constexpr float PERSIST_INTERVAL = 0.25f;

    // Start-up hook: registers the one instance with the analytics core.
    static void AddSelf();

    void Initialize() override;
    void Save() override;
    void SendEvent(const std::string& eventName,
                   const Modules::Utility::Parameters::ParameterMap& parameters) override;
    void Update(float deltaTime) override;
    void DeletePlatformData() override;
    void SetUserId(const std::string& id) override;
    void HandleException(const std::exception& exception) override;
    size_t PendingCount() const override { return eventList.size(); }

    // The batch routine, run on the analytics component one step per frame.
    Engine::Routine SendEventListRoutine();
    void SaveEventList();
    void LoadEventList();

    // The queue file: the persistent data folder's path with QUEUE_FILE_NAME joined as it is.
    static std::filesystem::path QueueFilePath();
    const std::deque<PendingEvent>& EventList() const { return eventList; }
    bool IsFirebaseInitialized() const { return isFirebaseInitialized; }
    bool IsWebRequestRunning() const { return isWebRequestRunning; }
    size_t DroppedCount() const { return _droppedCount; }
    // The lock over the pending list, which the batch routine holds across a frame.
    std::recursive_mutex& LockObject() { return lockObj; }
    // Waits until the queue file holds the list as it was at the last save.
    void WaitForQueueFile();

private:
    // The dependency check's answer, handed from the worker thread to the main thread. Shared with the
    // continuation, so an answer after this platform is gone lands nowhere harmful.
    struct StatusMailbox {
        std::mutex mutex;
        std::optional<Sdk::Firebase::DependencyStatus> status;
    };

    static Engine::Routine RunBatch(std::shared_ptr<FirebaseAnalyticsPlatform> self);
    void ApplyDependencyStatus();
    void Append(PendingEvent event);
    void PersistIfDue();
    void LogWriterErrors();
    void SendToService(const PendingEvent& event) const;
    QueueFileWriter& Writer();

    std::recursive_mutex lockObj;
    float lastSend = 0.0f;
    float sendInterval = SEND_INTERVAL;
    float initialSendInterval = SEND_INTERVAL;
    bool isWebRequestRunning = false;
    bool isFirebaseInitialized = false;
    std::string userId;
    std::deque<PendingEvent> eventList;
    Sdk::Firebase::FirebaseApp* app = nullptr;

    std::shared_ptr<StatusMailbox> _mailbox = std::make_shared<StatusMailbox>();
    std::unique_ptr<QueueFileWriter> _writer;
    bool _isListLoaded = false;
    bool _isDirty = false;
    float _lastPersist = 0.0f;
    std::chrono::steady_clock::time_point _lastPersistWall = std::chrono::steady_clock::now();
    size_t _droppedCount = 0;
};

} // namespace Modules::Analytics::Firebase
