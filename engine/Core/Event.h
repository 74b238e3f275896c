#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// Names one subscription so it can be removed; handlers have no identity of their own.
struct ListenerId {
    uint64_t value = 0;
    bool operator==(const ListenerId&) const = default;
    explicit operator bool() const { return value != 0; }
};

// A multicast notification: handlers run in subscription order over a snapshot, so a handler may
// subscribe or unsubscribe during the call. An exception stops the handlers after it and reaches the caller.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    ListenerId Subscribe(Handler handler) {
        ListenerId id{++_nextId};
        _listeners.push_back({id, std::move(handler)});
        return id;
    }

    // Removes one subscription; false when it was not there.
    bool Unsubscribe(ListenerId id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if (it->id == id) {
                _listeners.erase(it);
                return true;
            }
        }
        return false;
    }

    void Invoke(Args... args) const {
        const auto snapshot = _listeners;
        for (const auto& listener : snapshot)
            listener.handler(args...);
    }

    size_t Count() const { return _listeners.size(); }
    void Clear() { _listeners.clear(); }

private:
    struct Listener {
        ListenerId id;
        Handler handler;
    };
    std::vector<Listener> _listeners;
    uint64_t _nextId = 0;
};

} // namespace Engine
