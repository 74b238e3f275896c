#include "ColourDraw.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Solver {

Stage ColourDraw::Apply(const Stage& stage, const Picker& pick) {
    Stage drawn = stage;
    for (StageNode& node : drawn.nodes)
        if (node.kind == NodeKind::Tunnel)
            for (int& colour : node.queue)
                if (colour == Stage::OPEN_COLOUR)
                    colour = Draw(drawn.drawCounts, pick);
    for (StageNode& node : drawn.nodes)
        if (node.kind == NodeKind::Flower && node.colour == Stage::OPEN_COLOUR)
            node.colour = Draw(drawn.drawCounts, pick);
    return drawn;
}

void ColourDraw::ForEach(const Stage& stage, const std::function<bool(const Stage&)>& visit) {
    // An odometer over the pickers' answers: the last draw that can still move on does, and every draw
    // after it starts again from its first colour (how many colours it keeps depends on the ones before).
    std::vector<int> answers;
    std::vector<int> kept;
    while (true) {
        kept.clear();
        const Stage drawn = Apply(stage, [&](int candidates) {
            if (kept.size() == answers.size())
                answers.push_back(0);
            kept.push_back(candidates);
            return answers[kept.size() - 1];
        });
        if (!visit(drawn))
            return;
        size_t last = answers.size();
        while (last > 0 && answers[last - 1] + 1 == kept[last - 1])
            --last;
        if (last == 0)
            return;
        ++answers[last - 1];
        answers.resize(last);
    }
}

int ColourDraw::Draw(std::vector<int>& counts, const Picker& pick) {
    std::vector<int> kept;
    for (int colour = 0; colour < CANDIDATE_COUNT && static_cast<size_t>(colour) < counts.size(); ++colour)
        if (counts[static_cast<size_t>(colour)] > 0)
            kept.push_back(colour);
    if (kept.empty())
        throw std::runtime_error("No colour is left to draw");
    const int position = pick(static_cast<int>(kept.size()));
    if (position < 0 || static_cast<size_t>(position) >= kept.size())
        throw std::out_of_range("Draw position " + std::to_string(position) + " outside the " +
                                std::to_string(kept.size()) + " colours left");
    const int colour = kept[static_cast<size_t>(position)];
    --counts[static_cast<size_t>(colour)];
    return colour;
}

} // namespace Solver
