#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Tween/AnimationCurve.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace LevelEditor {

// The channel between two nodes: strokes that draw it dry, strokes that fill with water once.
class Connection final : public Engine::Component {
public:
    // Every stroke is stacked along this axis: the bottom strokes first, then the water strokes.
    static constexpr glm::vec3 STACK_AXIS{0.0f, 0.0f, 1.0f};

    std::vector<Engine::Ref<Engine::LineRenderer>> _bottomLines;
    float bottomLinesOffset = 0.0f;
    std::vector<Engine::Ref<Engine::LineRenderer>> _waterLines;
    float waterLinesOffset = 0.0f;
    // Its last key's time is the fill duration at speed 1; the A/B test WaterFillSpeed divides it.
    Engine::AnimationCurve waterFillCurve;

    void SetBottomLine(glm::vec3 start, glm::vec3 end);
    // Runs the water from start to end and calls onComplete when it arrives; a channel that has carried
    // water before ignores the request and never calls.
    void StartWaterFillAnimation(glm::vec3 start, glm::vec3 end, std::function<void()> onComplete);
    bool IsFilled() const { return _isFilled; }

private:
    bool _isFilled = false;
};

} // namespace LevelEditor
