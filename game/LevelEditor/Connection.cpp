#include "LevelEditor/Connection.h"

#include "engine/Tween/Tweens.h"

#include <utility>

namespace LevelEditor {

void Connection::SetBottomLine(glm::vec3 start, glm::vec3 end) {
    for (size_t i = 0; i < _bottomLines.size(); ++i) {
        const glm::vec3 offset = STACK_AXIS * (bottomLinesOffset * static_cast<float>(i));
        if (Engine::LineRenderer* stroke = _bottomLines[i].Get()) {
            stroke->SetPosition(0, start + offset);
            stroke->SetPosition(1, end + offset);
        }
    }
}

void Connection::StartWaterFillAnimation(glm::vec3 start, glm::vec3 end, std::function<void()> onComplete) {
    if (_isFilled)
        return;
    _isFilled = true;
    const float duration = waterFillCurve.Duration();
    const float waterBase = bottomLinesOffset * static_cast<float>(_bottomLines.size());
    for (size_t i = 0; i < _waterLines.size(); ++i) {
        Engine::LineRenderer* stroke = _waterLines[i].Get();
        if (!stroke)
            continue;
        const glm::vec3 offset = STACK_AXIS * (waterBase + waterLinesOffset * static_cast<float>(i));
        stroke->SetPosition(0, start + offset);
        stroke->SetPosition(1, start + offset);
        // Tied to the stroke, so the setter never outlives it.
        Engine::Tweens::Value(
            start + offset, end + offset, duration, [stroke](glm::vec3 tip) { stroke->SetPosition(1, tip); },
            stroke->GetId())
            .SetEase(waterFillCurve);
    }
    // Arrival is the fill time, not the strokes' tweens; it dies with the channel.
    if (onComplete)
        Engine::Tweens::DelayedCall(duration, std::move(onComplete)).SetTarget(GetId());
}

} // namespace LevelEditor
