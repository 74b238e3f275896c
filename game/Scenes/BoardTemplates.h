#pragma once

#include "Scenes/PlaySceneValues.h"
#include "engine/Core/Template.h"

namespace Game {

// The templates of the board's pieces, made from the scene's values. Every part the pieces' code reads or
// sets is a real engine object (renderers with materials, animators with their states, colliders on the
// input layer, particles, strokes, labels), so the renderer only has to draw what is there.
struct BoardTemplates {
    Engine::Template flower;
    // The merged flower the middle flower of a match leaves behind.
    Engine::Template matchedFlower;
    Engine::Template tunnel;
    Engine::Template start;
    Engine::Template dummy;
    // The channel between two nodes.
    Engine::Template channel;
    Engine::Template basket;

    static BoardTemplates Make(const PlaySceneValues& values);
};

} // namespace Game
