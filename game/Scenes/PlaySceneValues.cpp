/*
 * Turns the scene file's JSON into a PlaySceneValues, checking shapes and types on the way. Load
 * fetches the resource and hands it to FromJson, which reads member after member through small
 * typed readers. A reader that meets a wrong value throws with the member's name, and Load puts
 * the resource's name in front, so the final message tells both where and what. The first bad
 * member ends the reading, and no partly filled values get out.
 */
#include "Scenes/PlaySceneValues.h"

#include "engine/Storage/Json.h"
#include "engine/Storage/Resources.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Game {
namespace {

using nlohmann::ordered_json;

// name only labels the error.
template <glm::length_t N>
glm::vec<N, float> ToVector(const ordered_json& value, std::string_view name) {
    // Integers count as numbers too and are converted to float below, so 4 and 4.0 read the same.
    const auto isNumber = [](const ordered_json& item) { return item.is_number(); };
    // The list test comes first, so size and items are looked at only for a list. A position of
    // [1, 2] ends in: Member "position" must be a list of 3 numbers.
    if (!value.is_array() || value.size() != N || !std::all_of(value.begin(), value.end(), isNumber))
        throw std::runtime_error("Member \"" + std::string(name) + "\" must be a list of " +
                                 std::to_string(N) + " numbers");
    glm::vec<N, float> vector;
    for (glm::length_t i = 0; i < N; ++i)
        vector[i] = value[static_cast<size_t>(i)].get<float>();
    return vector;
}

template <glm::length_t N>
glm::vec<N, float> ReadVector(const ordered_json& object, std::string_view name) {
    return ToVector<N>(Engine::Json::Member(object, name), name);
}

ScenePose ReadPose(const ordered_json& value) {
    ScenePose pose;
    pose.position = ReadVector<3>(value, "position");
    // Without a rotation the pose keeps the zeros it was made with. One that is present but
    // malformed still throws and is not taken as absent.
    if (Engine::Json::FindMember(value, "rotation"))
        pose.rotation = ReadVector<3>(value, "rotation");
    return pose;
}

ScenePose ReadPose(const ordered_json& object, std::string_view name) {
    return ReadPose(Engine::Json::Member(object, name));
}

float ReadFloat(const ordered_json& object, std::string_view name) {
    const ordered_json& value = Engine::Json::Member(object, name);
    if (!value.is_number())
        throw std::runtime_error("Member \"" + std::string(name) + "\" must be a number");
    return value.get<float>();
}

Engine::AnimationCurve ReadCurve(const ordered_json& object, std::string_view name) {
    // The curve reader takes the plain json type, so the ordered value is converted. That may
    // reorder an object's members, but lists, and so any keys in them, keep their order.
    return Engine::AnimationCurve::FromJson(nlohmann::json(Engine::Json::Member(object, name)));
}

// The file's order becomes the tray's order from left to right. The number of slots is not checked
// here; an empty list gives an empty tray.
std::vector<ScenePose> ReadSlots(const ordered_json& object) {
    std::vector<ScenePose> slots;
    for (const ordered_json& slot : Engine::Json::Member(object, "slots"))
        slots.push_back(ReadPose(slot));
    return slots;
}

std::vector<glm::vec4> ReadColors(const ordered_json& object, std::string_view name) {
    std::vector<glm::vec4> colors;
    // An entry's place in the list is its material number, so inserting one in the middle
    // renumbers those after it. An error names the list and not the entry.
    for (const ordered_json& color : Engine::Json::Member(object, name))
        colors.push_back(ToVector<4>(color, name));
    return colors;
}

} // namespace

PlaySceneValues PlaySceneValues::Load() {
    try {
        return FromJson(Engine::Resources::LoadJson(RESOURCE_PATH));
    } catch (const std::exception& error) {
        // Catches std::exception, the base of the JSON library's own errors too, so callers have a
        // single type to handle.
        throw std::runtime_error(std::string(RESOURCE_PATH) + ": " + error.what());
    }
}

PlaySceneValues PlaySceneValues::FromJson(const ordered_json& json) {
    PlaySceneValues values;
    // The camera's object holds its pose and its field of view side by side, so it is looked up
    // once and read twice.
    const ordered_json& camera = Engine::Json::Member(json, "camera");
    values.camera = ReadPose(camera);
    values.fieldOfView = ReadFloat(camera, "fieldOfView");
    // Required here, unlike the rotation inside a pose.
    values.lightRotation = ReadVector<3>(Engine::Json::Member(json, "light"), "rotation");
    values.levelParent = ReadPose(json, "LevelParent");
    values.topLand = ReadPose(json, "topLand");
    values.slots = ReadSlots(json);
    values.flowerTarget = ReadPose(json, "FlowerTarget");
    values.cameraExitCurve = ReadCurve(json, "cameraExitCurve");
    values.cameraEnterCurve = ReadCurve(json, "cameraEnterCurve");
    values.moveToTileMoveCurve = ReadCurve(json, "moveToTileMoveCurve");
    values.moveToTileScaleCurve = ReadCurve(json, "moveToTileScaleCurve");
    values.moveToTileRotationCurve = ReadCurve(json, "moveToTileRotationCurve");
    values.matchMoveCurve = ReadCurve(json, "matchMoveCurve");
    values.waterFillCurve = ReadCurve(json, "waterFillCurve");
    values.bottomLinesOffset = ReadFloat(json, "bottomLinesOffset");
    values.waterLinesOffset = ReadFloat(json, "waterLinesOffset");
    values.matchedFlowerDelay = ReadFloat(json, "matchedFlowerDelay");
    values.materials = ReadColors(json, "materials");
    return values;
}

} // namespace Game
