/*
 * Finds the node or channel under a screen point by casting the camera's ray onto planes of
 * constant z and measuring distances there. Nodes take precedence: a channel is considered only
 * where no node is within reach. Nothing is stored between calls, and the controller and camera
 * are held by reference, so both must outlive the picker.
 */
#include "app/Editor/BoardPicker.h"

#include "LevelEditor/GameController.h"
#include "engine/Physics/Camera.h"

#include <cmath>

namespace App::Editor {
namespace {

// The ray runs along the plane or away from it below this.
constexpr float PARALLEL = 1e-6f;

glm::vec3 PositionOf(const LevelEditor::NodeBase& node) {
    return node.GetTransform().GetPosition();
}

// Distance from point to the segment from a to b, in the plane of the board (x, y).
float DistanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 along = b - a;
    const float lengthSquared = glm::dot(along, along);
    // The clamp keeps the closest point between the ends: for a (0,0), b (2,0) and point (3,1), 6
    // / 4 = 1.5 becomes 1 and the distance is taken to b, about 1.41. Two nodes at one place give
    // no length to divide by, so the distance is to a.
    const float t =
        lengthSquared > 0.0f ? glm::clamp(glm::dot(point - a, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, a + t * along);
}

} // namespace

std::optional<int32_t> BoardPicker::NodeAt(glm::vec2 screenPoint) const {
    std::optional<int32_t> nearest;
    // Both the limit and the best so far: it starts at the reach, which itself still counts, and
    // shrinks with each closer node.
    float nearestDistance = NODE_REACH;
    for (const auto& [id, node] : _controller.nodes) {
        if (!node)
            continue;
        const glm::vec3 position = PositionOf(*node);
        // Each node is tested in the plane at its own depth, since a slanted ray crosses different
        // depths at different x and y.
        const std::optional<glm::vec3> pressed = OnPlane(screenPoint, position.z);
        if (!pressed)
            continue;
        // Later nodes draw over earlier ones, so they win a tie.
        if (const float distance = glm::distance(*pressed, position); distance <= nearestDistance) {
            nearest = id;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::optional<EditorView::ChannelKey> BoardPicker::ChannelAt(glm::vec2 screenPoint) const {
    if (NodeAt(screenPoint))
        return std::nullopt;
    std::optional<EditorView::ChannelKey> nearest;
    float nearestDistance = CHANNEL_REACH;
    for (const auto& [key, channel] : _controller.connections) {
        // Find gives a pointer to the stored node pointer, so both the entry and what it holds are
        // tested before use.
        const auto* from = _controller.nodes.Find(key.first);
        const auto* to = _controller.nodes.Find(key.second);
        if (!from || !to || !*from || !*to)
            continue;
        const glm::vec3 a = PositionOf(**from);
        const glm::vec3 b = PositionOf(**to);
        // One plane stands for the whole channel, halfway between its ends: depths 0 and 1 are
        // tested at 0.5. The distance then uses x and y alone.
        const std::optional<glm::vec3> pressed = OnPlane(screenPoint, 0.5f * (a.z + b.z));
        if (!pressed)
            continue;
        if (const float distance = DistanceToSegment(glm::vec2(*pressed), glm::vec2(a), glm::vec2(b));
            distance <= nearestDistance) {
            nearest = key;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::optional<glm::vec3> BoardPicker::OnPlane(glm::vec2 screenPoint, float height) const {
    const Engine::Ray ray = _camera.ScreenPointToRay(glm::vec3(screenPoint, 0.0f));
    if (std::abs(ray.direction.z) < PARALLEL)
        return std::nullopt;
    // Solves origin.z + distance * direction.z = height: from z -10 with direction z 0.5, the
    // plane at 0 is 20 along the ray. A negative result lies behind the ray's start.
    const float distance = (height - ray.origin.z) / ray.direction.z;
    if (distance < 0.0f)
        return std::nullopt;
    return ray.GetPoint(distance);
}

} // namespace App::Editor
