#include "ColourDraw.h"

#include "LevelEditor/DrawCounts.h"

#include <vector>

namespace Solver {

Stage ColourDraw::Apply(const Stage& stage, const Picker& pick) {
    Stage drawn = stage;
    for (StageNode& node : drawn.nodes)
        if (node.kind == NodeKind::Tunnel)
            for (int& colour : node.queue)
                if (colour == Stage::OPEN_COLOUR)
                    colour = LevelEditor::DrawCounts::Draw(drawn.drawCounts, pick);
    for (StageNode& node : drawn.nodes)
        if (node.kind == NodeKind::Flower && node.colour == Stage::OPEN_COLOUR)
            node.colour = LevelEditor::DrawCounts::Draw(drawn.drawCounts, pick);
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

} // namespace Solver
