#include "FairPlayer.h"

#include <algorithm>
#include <limits>

namespace FairPlay {
namespace {

constexpr double WON = 1e9;
constexpr double LOST = -1e9;
// Judging weights: a flower in the tray costs more than any pair or open option earns back.
constexpr double PER_FLOWER_IN_TRAY = 10.0;
constexpr double PER_FLOWER_OF_A_COMPLETABLE_COLOUR = 4.0;
constexpr double PER_OPTION = 1.0;
// One slot short of full: the next tap that matches nothing loses.
constexpr double ON_THE_EDGE = 30.0;
// Apart from the draws of the stage's colours, which start from the same seed.
constexpr uint64_t PLAYER_STREAM = 0x9e3779b97f4a7c15ULL;

} // namespace

FairPlayer::FairPlayer(uint64_t seed, Habits habits) : _pick(seed ^ PLAYER_STREAM), _habits(habits) {}

std::optional<int> FairPlayer::Choose(const PlayerView& view) {
    const std::vector<size_t> taps = Tappable(view);
    if (taps.empty())
        return std::nullopt;
    std::vector<size_t> closed;
    for (size_t node = 0; node < view.NodeCount(); ++node)
        if (!view.IsOpen(node) && view.FlowersLeft(node) > 0)
            closed.push_back(node);
    if (!closed.empty() && Rolls(_habits.wrongTapPerMille))
        return view.IdOf(AnyOf(closed));

    std::vector<double> scores;
    for (const size_t node : taps)
        scores.push_back(Score(view, node, _habits.lookAhead));
    const double best = *std::max_element(scores.begin(), scores.end());
    std::vector<size_t> bestTaps;
    std::vector<size_t> otherSafeTaps;
    for (size_t i = 0; i < taps.size(); ++i) {
        if (scores[i] == best)
            bestTaps.push_back(taps[i]);
        else if (!view.AfterTap(taps[i]).IsLost())
            otherSafeTaps.push_back(taps[i]);
    }
    // Between equally good taps a player picks any.
    const size_t chosen = AnyOf(bestTaps);
    if (!otherSafeTaps.empty() && Rolls(_habits.slipPerMille))
        return view.IdOf(AnyOf(otherSafeTaps));
    return view.IdOf(chosen);
}

double FairPlayer::Score(const PlayerView& view, size_t node, int depth) {
    const PlayerView after = view.AfterTap(node);
    if (after.IsWon())
        return WON;
    if (after.IsLost())
        return LOST;
    // Every board on the way counts, so a match now beats the same match a tap later; a line that ends early
    // keeps its last board.
    const double judged = Judge(after);
    const std::vector<size_t> next = depth > 1 ? Tappable(after) : std::vector<size_t>{};
    if (next.empty())
        return judged * depth;
    double best = LOST;
    for (const size_t following : next)
        best = std::max(best, Score(after, following, depth - 1));
    return judged + best;
}

double FairPlayer::Judge(const PlayerView& view) {
    const Solver::Tray& tray = view.GetTray();
    const auto slots = tray.Slots();
    double value = -PER_FLOWER_IN_TRAY * static_cast<double>(slots.size());
    if (static_cast<int>(slots.size()) == tray.Capacity() - 1)
        value -= ON_THE_EDGE;
    std::vector<int> showing;
    for (const size_t node : Tappable(view))
        showing.push_back(view.ColourOf(node));
    for (const int colour : slots) {
        const auto inTray = tray.Count(colour);
        const auto onBoard = std::count(showing.begin(), showing.end(), colour);
        if (inTray + onBoard >= Solver::Tray::MATCH_SIZE)
            value += PER_FLOWER_OF_A_COMPLETABLE_COLOUR;
    }
    return value + PER_OPTION * static_cast<double>(showing.size());
}

std::vector<size_t> FairPlayer::Tappable(const PlayerView& view) {
    std::vector<size_t> nodes;
    for (size_t node = 0; node < view.NodeCount(); ++node)
        if (view.CanTap(node))
            nodes.push_back(node);
    return nodes;
}

bool FairPlayer::Rolls(int perMille) {
    return _pick(1000) < perMille;
}

size_t FairPlayer::AnyOf(const std::vector<size_t>& nodes) {
    return nodes[static_cast<size_t>(_pick(static_cast<int>(nodes.size())))];
}

} // namespace FairPlay
