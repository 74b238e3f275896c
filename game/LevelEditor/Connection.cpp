#include "LevelEditor/Connection.h"

#include "Modules/Utility/ABTestSystem/ABHelper.h"
#include "engine/Tween/Tweens.h"

#include <cmath>
#include <exception>
#include <utility>

namespace LevelEditor {
namespace {

using Modules::Utility::ABTestSystem::ABHelper;
using Modules::Utility::ABTestSystem::ABTestType;

// The player's variant of the shipped experiment: how many times faster than its curve the water runs.
// Test data that cannot say (already logged when it was read) or a speed that is no positive number
// leaves the curve's own pace.
float WaterFillSpeed() {
    try {
        const float speed = ABHelper::GetABValue<float>(ABTestType::WaterFillSpeed);
        if (std::isfinite(speed) && speed > 0.0f)
            return speed;
    } catch (const std::exception&) {
    }
    return 1.0f;
}

} // namespace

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
    const float duration = waterFillCurve.Duration() / WaterFillSpeed();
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
