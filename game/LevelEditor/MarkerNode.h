#pragma once

#include "LevelEditor/NodeBase.h"
#include "engine/Core/GameObject.h"

namespace LevelEditor {

// A node drawn only in the editor: its marker is hidden in play.
class MarkerNode : public NodeBase {
public:
    Engine::Ref<Engine::GameObject> visuals;

    void Start() override;
};

} // namespace LevelEditor
