#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace GamePlay::Tutorial {

// What a stage can hold that a player has to learn, in the order a stage holding several teaches them.
enum class Mechanic {
    // Taking a flower sends water on and opens the nodes behind it.
    Water,
    Crate,
    Log,
    Junction,
    Crossing,
    RandomColours,
    Stages,
};

// Which node the hand points at.
enum class TargetKind {
    // The subject itself.
    Subject,
    // A flower whose tap sends water along a dry channel to a still blocked subject.
    Opener,
    // A node joined to the subject by a channel.
    Neighbour,
};

struct MechanicInfo {
    // Names the mechanic's key in the device store.
    const char* name;
    // One line, short enough to fit the hint's pill.
    const char* hint;
    TargetKind target;
    // Tried when no node of the first kind can be tapped.
    std::optional<TargetKind> fallback;
};

constexpr std::array<MechanicInfo, 7> MECHANICS{{
    {"Water", "tap it: water runs on and opens the next", TargetKind::Opener, std::nullopt},
    {"Crate", "water breaks a crate and frees its flower", TargetKind::Opener, TargetKind::Subject},
    {"Log", "tap the log: its number is how many wait", TargetKind::Subject, TargetKind::Opener},
    {"Junction", "water splits where channels meet", TargetKind::Opener, TargetKind::Neighbour},
    {"Crossing", "crossing channels never mix their water", TargetKind::Subject, TargetKind::Opener},
    {"RandomColours", "these colours change on every try", TargetKind::Subject, std::nullopt},
    {"Stages", "clear every stage to finish the level", TargetKind::Subject, std::nullopt},
}};

constexpr const MechanicInfo& InfoOf(Mechanic mechanic) {
    return MECHANICS[static_cast<size_t>(mechanic)];
}

// A mechanic found in a stage, with the ids of the nodes that carry it.
struct MechanicSighting {
    Mechanic mechanic = Mechanic::Water;
    std::vector<int32_t> subjects;

    bool operator==(const MechanicSighting&) const = default;
};

} // namespace GamePlay::Tutorial
