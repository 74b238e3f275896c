/*
 * Keeps an immutable list of handlers and runs them over one parameter map. Subscribe and
 * Unsubscribe both edit a copy of the list inside Replace, while Invoke only loads the pointer and
 * walks what it got. A handler that subscribes or unsubscribes during an invocation therefore
 * affects later invocations, not the running one.
 */
#include "Modules/Analytics/AnalyticsManager/GatherParametersEvent.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Modules::Analytics::AnalyticsManager {

using Modules::Utility::Parameters::ParameterMap;

template <typename Change>
bool GatherParametersEvent::Replace(Change change) {
    std::shared_ptr<const List> current = std::atomic_load(&_listeners);
    while (true) {
        std::optional<List> next = change(current ? *current : List{});
        if (!next)
            return false;
        auto desired = std::make_shared<const List>(std::move(*next));
        // A failed exchange, which the weak form may also report without a rival, loads the
        // published list into current, so the next round applies the change to that one.
        if (std::atomic_compare_exchange_weak(&_listeners, &current, std::move(desired)))
            return true;
    }
}

Engine::ListenerId GatherParametersEvent::Subscribe(Handler handler) {
    const Engine::ListenerId id{++_nextId};
    Replace([&](List listeners) -> std::optional<List> {
        // The handler is copied, not moved, because a lost exchange runs this lambda again.
        listeners.push_back({id, handler});
        return listeners;
    });
    return id;
}

bool GatherParametersEvent::Unsubscribe(Engine::ListenerId id) {
    return Replace([&](List listeners) -> std::optional<List> {
        auto found = std::find_if(listeners.begin(), listeners.end(),
                                  [&](const Listener& listener) { return listener.id == id; });
        if (found == listeners.end())
            return std::nullopt;
        listeners.erase(found);
        return listeners;
    });
}

void GatherParametersEvent::Invoke(ParameterMap& parameters) const {
    const std::shared_ptr<const List> listeners = std::atomic_load(&_listeners);
    if (!listeners)
        return;
    for (const Listener& listener : *listeners)
        listener.handler(parameters);
}

void GatherParametersEvent::Clear() {
    std::atomic_store(&_listeners, std::shared_ptr<const List>());
}

} // namespace Modules::Analytics::AnalyticsManager
