#pragma once

#include <cstddef>
#include <string>

namespace Game {

// The garden's meshes, generated in code and registered with the engine's mesh library under the names
// the board's templates and the play scene draw.
class GardenMeshes {
public:
    // Colour materials have a petal shape each, so colours that look alike still differ in form.
    static constexpr size_t PETAL_SHAPE_COUNT = 12;
    // The petals a template starts with, before a colour is given.
    static constexpr const char* PETALS = "flower_petals";
    // Every colour has a mark of its own, drawn on its bud and in its bloom's heart.
    static constexpr size_t MARK_SHAPE_COUNT = 14;
    // How far a mark reaches from its middle, in world units.
    static constexpr float MARK_REACH = 0.125f;

    // The plants in the beds beside the board bloom in this many colours, a mesh each.
    static constexpr size_t BED_BLOSSOM_KINDS = 3;
    // The garden beside the board is one plot repeated on both sides, each a renderer of its own, so the
    // renderer skips those out of view. The camera goes 30 to each side, and sees 9.2 further on a 4:3
    // screen.
    static constexpr float GARDEN_PLOT_WIDTH = 10.0f;
    static constexpr int GARDEN_PLOTS_PER_SIDE = 4;

    // Registers every garden mesh; again after each reset of the library.
    static void Register();
    // The petal mesh of a material number; numbers past the shapes wrap round.
    static std::string PetalMesh(size_t materialNumber);
    // The mark of a material number from 1 on; numbers past the shapes wrap round to 1.
    static std::string MarkMesh(size_t materialNumber);
    static std::string BedBlossomMesh(size_t kind);
};

} // namespace Game
