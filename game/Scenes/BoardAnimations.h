#pragma once

#include "engine/Animation/AnimationClip.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace Game {

// The states the board's animators play, as procedural clips over the parts the templates name.
class BoardAnimations {
public:
    // Child names under a flower's animated visuals.
    static constexpr const char* BUD = "Bud";
    static constexpr const char* PETALS = "FlowerVisuals/Petals";
    static constexpr const char* HEART = "FlowerVisuals/Heart";
    static constexpr const char* MATCHED_BLOOM = "MatchedFlowerBloom";

    // A piece of a crate: its object under the box and where it rests.
    struct CratePiece {
        const char* name;
        glm::vec3 position;
    };

    // Closed idle (each flower at a phase of its own), the refused tap's shake, opening, the flight to
    // the tray and the merge: the bud, petals and heart together.
    static std::vector<Engine::AnimationClip> Flower();
    // The same states for a leaf: it sways, spreads, folds and wilts with its flower.
    static std::vector<Engine::AnimationClip> Leaf();
    // "FlowerBoxDestroy": every piece flies out from the crate's middle, tumbling, and shrinks away.
    static Engine::AnimationClip BoxDestroy(std::span<const CratePiece> pieces);
    // "BasketDisappear": a last swell, then gone.
    static Engine::AnimationClip BasketDisappear();
    // The merged flower blooms bigger than a flower out of nothing and shrinks away.
    static Engine::AnimationClip MatchedBloom();
};

} // namespace Game
