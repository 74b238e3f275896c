#include "engine/Tween/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return AnimationCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return AnimationCurve({{time0, value0}, {time1, value1}});
}

AnimationCurve AnimationCurve::Constant(float time0, float time1, float value) {
    return AnimationCurve({{time0, value}, {time1, value}});
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json) {
    std::vector<Keyframe> keys;
    for (const auto& key : json.at("keys")) {
        keys.push_back({key.at("time").get<float>(), key.at("value").get<float>(),
                        key.value("inTangent", 0.0f), key.value("outTangent", 0.0f)});
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty())
        return 0.0f;
    // Also catches NaN, which would otherwise find no segment.
    if (!(time > _keys.front().time))
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;

    // The first key after time; the one before it starts the segment, so the segment never has zero length.
    // Curves hold a few keys: a scan costs less than a search.
    size_t next = 1;
    while (!(time < _keys[next].time))
        ++next;
    const Keyframe& a = _keys[next - 1];
    const Keyframe& b = _keys[next];

    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    // Tangents are per second; the Hermite basis wants them per segment.
    const float m0 = dt * a.outTangent;
    const float m1 = dt * b.inTangent;
    const float rise = b.value - a.value;
    // The cubic Hermite in Horner's form.
    return a.value + s * (m0 + s * ((3.0f * rise - 2.0f * m0 - m1) + s * (m0 + m1 - 2.0f * rise)));
}

size_t AnimationCurve::AddKey(Keyframe key) {
    const auto index = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierThan) - _keys.begin();
    _keys.insert(_keys.begin() + index, key);
    return static_cast<size_t>(index);
}

} // namespace Engine
