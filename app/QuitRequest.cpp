/*
 * Latches the app's quit event into a flag that stays set until the object is destroyed.
 */
#include "QuitRequest.h"

#include "engine/Platform/AppEvents.h"

namespace App {

QuitRequest::QuitRequest()
    : _listener(Engine::AppEvents::QuitRequested().Subscribe([this] { _requested = true; })) {}

QuitRequest::~QuitRequest() {
    Engine::AppEvents::QuitRequested().Unsubscribe(_listener);
}

} // namespace App
