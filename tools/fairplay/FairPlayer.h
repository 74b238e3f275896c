#pragma once

#include "PlayerView.h"

#include "tools/solver/SeededPicker.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace FairPlay {

// How an average player plays a board: looks a couple of taps ahead over what the screen shows, keeps the
// tray low and pairs colours it can see the third of, and now and then slips.
struct Habits {
    // Taps looked at in a row, the first included.
    int lookAhead = 2;
    // Chance in a thousand, per tap, of a tap on another flower than the best one (one that does not fill
    // the tray at once, when there is one).
    int slipPerMille = 100;
    // Chance in a thousand, per tap, of a tap on a bud or crate the water has not reached: the game refuses
    // it as a wrong move.
    int wrongTapPerMille = 20;
};

// The player-like bot's choices. It is given only what the screen shows (PlayerView), and every draw of its
// own comes from its seed, so one seed plays one board the same way every time.
class FairPlayer {
public:
    explicit FairPlayer(uint64_t seed, Habits habits = {});

    // The id of the node to tap next, possibly one that refuses the tap; none when nothing shows to tap.
    std::optional<int> Choose(const PlayerView& view);

private:
    // How good the boards look after the tap and the best taps after it, `depth` taps in all.
    static double Score(const PlayerView& view, size_t node, int depth);
    // How good a board looks to a player: a low tray, pairs whose third shows, options open.
    static double Judge(const PlayerView& view);
    static std::vector<size_t> Tappable(const PlayerView& view);
    bool Rolls(int perMille);
    size_t AnyOf(const std::vector<size_t>& nodes);

    Solver::SeededPicker _pick;
    Habits _habits;
};

} // namespace FairPlay
