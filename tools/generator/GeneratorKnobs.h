#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Generator {

// A closed range a measured figure must fall in.
struct Range {
    double low = 0.0;
    double high = 0.0;

    bool Contains(double value) const { return value >= low && value <= high; }
};

// What a generated level is made of. Every stage of the level is drawn from the same knobs.
struct GeneratorKnobs {
    // Distinct colours, 1 to 12; every colour comes in whole threes.
    int colours = 3;
    // Flowers standing on the board, tunnels' flowers not counted.
    int flowers = 9;
    // Board flowers still closed once the start's water has run: they need a tap on the way to them.
    int closedBuds = 4;
    // Board flowers in a box that hides their colour until it breaks.
    int crates = 0;
    // Invisible junctions; each hangs from a node and opens all its children at once.
    int junctions = 0;
    // Rows of nodes below the start, 1 to 5: a node in row r opens after r - 1 taps on its way.
    int depth = 2;
    int tunnels = 0;
    // Flowers in each tunnel's queue.
    int tunnelQueue = 3;
    // Pairs of crossing channels; with 0 no two channels cross.
    int crossings = 0;
    // Flowers (board or queue) whose colour the stage start draws.
    int randomColours = 0;
    int stages = 1;
    // The stage's tray need (the smallest tray that still wins every checked draw) must fall in this range.
    Range trayNeed{1.0, 7.0};
    // A measured win rate must fall in this range; only checked when a meter is given.
    Range winRate{0.0, 1.0};
    // Seed steps tried for one stage before giving up.
    int attempts = 200;

    // Board flowers and queued flowers together.
    int ItemCount() const { return flowers + tunnels * tunnelQueue; }

    // Members not given keep their defaults; unknown members and values out of range throw
    // std::invalid_argument naming the member.
    static GeneratorKnobs FromJson(const nlohmann::ordered_json& json);
    // Throws std::invalid_argument for knobs no stage can satisfy.
    void Validate() const;
};

} // namespace Generator
