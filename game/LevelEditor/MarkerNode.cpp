/*
 * Runs the base start first, then switches off the marker's visuals while playing.
 */
#include "LevelEditor/MarkerNode.h"

#include "engine/Storage/Application.h"

namespace LevelEditor {

void MarkerNode::Start() {
    NodeBase::Start();
    if (Engine::Application::IsPlaying())
        SetShown(visuals, false);
}

} // namespace LevelEditor
