#pragma once

#include "sdk/Firebase/DependencyStatus.h"

#include <functional>

namespace Sdk::Firebase {

// Stand-in for the analytics service's application object and its dependency check.
class FirebaseApp {
public:
    using Continuation = std::function<void(DependencyStatus)>;

    // Starts the check; the continuation runs once, on a worker thread, with the status the check found.
    // What it throws is logged. Every check is joined by WaitForPendingChecks, Reset or at the latest at
    // exit.
    static void CheckAndFixDependenciesAsync(Continuation continuation);
    // The default application handle; null until a check has answered Available.
    static FirebaseApp* DefaultInstance();

    // Test controls: the status every later check answers (Available by default), and a wait until every
    // started check has run its continuation.
    static void SetDependencyStatus(DependencyStatus status);
    static void WaitForPendingChecks();
    // Waits for the checks, then back to the process-start state.
    static void Reset();
};

} // namespace Sdk::Firebase
