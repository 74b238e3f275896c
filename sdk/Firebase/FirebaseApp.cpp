#include "sdk/Firebase/FirebaseApp.h"

#include "engine/Core/Guard.h"
#include "engine/Core/Log.h"
#include "engine/Platform/PlatformTraits.h"
#include "engine/Storage/Application.h"
#include "sdk/Firebase/FirebaseAnalytics.h"
#include "sdk/ServiceRecorder.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace Sdk::Firebase {
namespace {

struct CheckState {
    CheckState() {
        // A continuation still running at exit logs and records (the recorder asks for the data folder).
        // Those states are made first, so they end after this one has joined it: statics end in reverse
        // order.
        Engine::Logger::IsLogTypeAllowed(Engine::LogType::Log);
        Engine::Application::IsPlaying();
    }
    // No check outlives the process: a thread still joinable here would end it with std::terminate.
    ~CheckState() { JoinStartedChecks(); }

    void JoinStartedChecks();

    std::mutex mutex;
    DependencyStatus status = DependencyStatus::Available;
    std::vector<std::thread> checks;
    FirebaseApp app;
    std::atomic<FirebaseApp*> defaultInstance = nullptr;
};

CheckState& DependencyChecks() {
    static CheckState state;
    return state;
}

void CheckState::JoinStartedChecks() {
    // Checks started by continuations meanwhile are joined in a later round.
    const std::thread::id self = std::this_thread::get_id();
    for (;;) {
        std::vector<std::thread> started;
        {
            std::lock_guard lock(mutex);
            started.swap(checks);
            // A continuation that waits cannot wait for its own thread; that one is joined later.
            const auto own = std::find_if(started.begin(), started.end(), [self](const std::thread& check) {
                return check.get_id() == self;
            });
            if (own != started.end()) {
                checks.push_back(std::move(*own));
                started.erase(own);
            }
        }
        if (started.empty())
            return;
        for (std::thread& check : started)
            check.join();
    }
}

void Answer(DependencyStatus status, const FirebaseApp::Continuation& continuation) {
    if (status == DependencyStatus::Available)
        DependencyChecks().defaultInstance.store(&DependencyChecks().app);
    if (continuation)
        Engine::Guarded([&] { continuation(status); });
}

} // namespace

void FirebaseApp::CheckAndFixDependenciesAsync(Continuation continuation) {
    CheckState& state = DependencyChecks();
    std::unique_lock lock(state.mutex);
    nlohmann::ordered_json record = {{"call", "check_dependencies"}, {"status", ToString(state.status)}};
    if constexpr (!Engine::PlatformTraits::HAS_THREADS) {
        // Without threads the check answers before the call returns, as a quick check would.
        const DependencyStatus status = state.status;
        lock.unlock();
        ServiceRecorder(FirebaseAnalytics::SERVICE_NAME).Append(record);
        Answer(status, continuation);
        return;
    }
    try {
        state.checks.emplace_back([status = state.status, continuation = std::move(continuation)] {
            Answer(status, continuation);
        });
    } catch (const std::exception& error) {
        record["error"] = error.what();
        Engine::LogError(std::string("[firebase] the dependency check could not start: ") + error.what());
    }
    ServiceRecorder(FirebaseAnalytics::SERVICE_NAME).Append(record);
}

FirebaseApp* FirebaseApp::DefaultInstance() {
    return DependencyChecks().defaultInstance.load();
}

void FirebaseApp::SetDependencyStatus(DependencyStatus status) {
    CheckState& state = DependencyChecks();
    std::lock_guard lock(state.mutex);
    state.status = status;
}

void FirebaseApp::WaitForPendingChecks() {
    DependencyChecks().JoinStartedChecks();
}

void FirebaseApp::Reset() {
    CheckState& state = DependencyChecks();
    state.JoinStartedChecks();
    std::lock_guard lock(state.mutex);
    state.status = DependencyStatus::Available;
    state.defaultInstance.store(nullptr);
}

} // namespace Sdk::Firebase
