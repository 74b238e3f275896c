#include "app/Editor/EditorView.h"

#include "engine/Platform/AppEvents.h"

namespace App::Editor {

void EditorView::ConfirmQuit() {
    _quitAsked = false;
    // As the window's close would have, had the editor not held it back.
    Engine::AppEvents::QuitRequested().Invoke();
}

} // namespace App::Editor
