#pragma once

#include "Modules/Utility/Parameters/ParameterMap.h"
#include "engine/Core/Event.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Modules::Analytics::AnalyticsManager {

// Handlers that add entries to a parameter map, run in subscription order. Subscribing and unsubscribing
// are safe from any thread: each swaps in a new immutable handler list by compare-and-swap, and an
// invocation runs over the one list it read.
class GatherParametersEvent {
public:
    using Handler = std::function<void(Modules::Utility::Parameters::ParameterMap&)>;

    Engine::ListenerId Subscribe(Handler handler);
    // Removes one subscription; false, and nothing changed, when it was not there.
    bool Unsubscribe(Engine::ListenerId id);
    // An exception stops the handlers after it and reaches the caller.
    void Invoke(Modules::Utility::Parameters::ParameterMap& parameters) const;
    void Clear();

private:
    struct Listener {
        Engine::ListenerId id;
        Handler handler;
    };
    using List = std::vector<Listener>;

    // Replaces the list by change(current list) until no other thread replaced it in between.
    template <typename Change>
    bool Replace(Change change);

    // Null is the empty list. Accessed only through the std::atomic_* free functions: GCC 12's
    // std::atomic<std::shared_ptr> unlocks a load with relaxed order, a data race ThreadSanitizer reports.
    std::shared_ptr<const List> _listeners;
    std::atomic<uint64_t> _nextId{0};
};

} // namespace Modules::Analytics::AnalyticsManager
