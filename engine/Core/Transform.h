#pragma once

#include "engine/Core/FrameActivity.h"
#include "engine/Core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. World values are derived on
// demand by walking the parents, so there is no cached state to go stale.
// Euler angles are degrees, applied about Z, then X, then Y.
class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}

    GameObject& GetGameObject() const { return *_gameObject; }

    Transform* GetParent() const { return _parent; }
    // Moves this object under parent (null: to the root of its scene). worldPositionStays keeps the world
    // pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t GetChildCount() const;
    Transform& GetChild(size_t index) const;
    // The direct child with this name, or null.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;

    glm::vec3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position) { FrameActivity::Assign(_localPosition, position); }
    glm::quat GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation) {
        FrameActivity::Assign(_localRotation, glm::normalize(rotation));
    }
    glm::vec3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale) { FrameActivity::Assign(_localScale, scale); }
    void SetLocalScale(float uniform) { SetLocalScale(glm::vec3(uniform)); }
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 GetPosition() const;
    void SetPosition(glm::vec3 position);
    glm::quat GetRotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // World scale, ignoring any skew a rotated non-uniform parent would add.
    glm::vec3 GetLossyScale() const;

    glm::mat4 GetLocalMatrix() const;
    glm::mat4 GetLocalToWorldMatrix() const;
    glm::mat4 GetWorldToLocalMatrix() const { return glm::inverse(GetLocalToWorldMatrix()); }
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const { return GetRotation() * local; }

    glm::vec3 Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return GetRotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return GetRotation() * glm::vec3(1, 0, 0); }

    void Translate(glm::vec3 worldOffset) { SetPosition(GetPosition() + worldOffset); }
    void Rotate(glm::vec3 localEulerDegrees) {
        SetLocalRotation(_localRotation * EulerToQuat(localEulerDegrees));
    }

    static glm::quat EulerToQuat(glm::vec3 degrees);
    // Degrees in [0, 360) that EulerToQuat turns back into the same rotation.
    static glm::vec3 QuatToEuler(glm::quat rotation);
    // The same angle in [0, 360); a zero (-0 included) is a plain 0.
    static float WrapDegrees(float degrees);

    // Moves on whenever a child may have joined, left or been renamed anywhere, or an object was freed: a
    // child found by name stays where it was found while the version holds.
    static uint64_t TreeVersion() { return _treeVersion; }

private:
    friend class GameObject;
    friend class Lifecycle;

    static void NoteTreeChange() { ++_treeVersion; }
    // InverseTransformPoint where no scale up the chain is zero.
    glm::vec3 UndoFromRoot(glm::vec3 world) const;

    static inline uint64_t _treeVersion = 0;

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
};

} // namespace Engine
