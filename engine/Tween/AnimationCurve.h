#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Engine {

// One key of a curve. Tangents are slopes (value per second) on either side of the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

// A value over time through keys, cubic Hermite between neighbours, held flat before the first key
// and after the last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line: both tangents are the slope.
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    // Flat tangents at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);
    static AnimationCurve Constant(float time0, float time1, float value);
    // Reads {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}; tangents default to 0.
    // Throws nlohmann::json::exception when a key lacks its time or value.
    static AnimationCurve FromJson(const nlohmann::json& json);

    // The value at time; 0 without keys.
    float Evaluate(float time) const;

    // Sorted by time; keys with equal times keep the order they were added in.
    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Inserts in time order and returns the key's index.
    size_t AddKey(Keyframe key);
    size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    // The time of the last key; 0 without keys. Tweens eased by the curve run through [0, Duration].
    float Duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;
};

} // namespace Engine
