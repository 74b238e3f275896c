#pragma once

#include "engine/Core/Event.h"

namespace App {

// Whether the user has asked the app to end (closed the window, or the system asked) while this lives.
class QuitRequest {
public:
    QuitRequest();
    ~QuitRequest();
    QuitRequest(const QuitRequest&) = delete;
    QuitRequest& operator=(const QuitRequest&) = delete;

    bool IsRequested() const { return _requested; }

private:
    bool _requested = false;
    Engine::ListenerId _listener;
};

} // namespace App
