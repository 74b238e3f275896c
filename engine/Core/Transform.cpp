/*
 * Computes world poses on demand by walking up the parents from the local position, rotation and
 * scale. The world setters convert their value into the parent's space and store it as a local
 * one. SetParent also moves the object's owning pointer, which must sit in the parent's child list
 * or, without a parent, in the scene's roots.
 */
#include "engine/Core/Transform.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Lifecycle.h"
#include "engine/Core/Scene.h"

#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// Closes the gap in the list, so the remaining siblings keep their order.
std::unique_ptr<GameObject> TakeFrom(std::vector<std::unique_ptr<GameObject>>& owners,
                                     const GameObject& object) {
    for (auto it = owners.begin(); it != owners.end(); ++it) {
        if (it->get() == &object) {
            auto owned = std::move(*it);
            owners.erase(it);
            return owned;
        }
    }
    throw std::logic_error("object is not owned where its transform says");
}

} // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    // A cycle would make each walk up the parents endless.
    if (parent == this || (parent && parent->IsChildOf(*this)))
        throw std::invalid_argument("a transform cannot become a child of itself or of its descendant");

    // Read before anything moves, because the getters go through the old parent.
    const glm::vec3 position = GetPosition();
    const glm::quat rotation = GetRotation();
    const glm::vec3 scale = GetLossyScale();

    GameObject& self = *_gameObject;
    const bool wasActive = self.IsActiveInHierarchy();
    auto& oldOwners = _parent ? _parent->_gameObject->_children : self._scene->_roots;
    auto owned = TakeFrom(oldOwners, self);
    if (parent) {
        parent->_gameObject->_children.push_back(std::move(owned));
        self.AssignScene(*parent->_gameObject->_scene);
    } else {
        self._scene->_roots.push_back(std::move(owned));
    }
    _parent = parent;
    NoteTreeChange();
    self.RefreshActiveInHierarchy();
    FrameActivity::ReportChange();

    // The setters now work through the new parent. Scale is divided per axis: a world scale of 2
    // under a parent scale of 4 becomes a local 0.5.
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->GetLossyScale() : glm::vec3(1.0f);
        SetLocalScale(scale / parentScale);
    }
    // Comes last, so whatever reacts to the change finds the new parent and pose in place. A
    // change means the new state is the opposite of wasActive.
    if (wasActive != self.IsActiveInHierarchy())
        Lifecycle::OnActiveChanged(self, !wasActive);
}

size_t Transform::GetChildCount() const {
    return _gameObject->_children.size();
}

Transform& Transform::GetChild(size_t index) const {
    if (index >= _gameObject->_children.size())
        throw std::out_of_range("child index out of range");
    return _gameObject->_children[index]->_transform;
}

// Searches direct children only; the first match wins.
Transform* Transform::Find(std::string_view name) const {
    for (const auto& child : _gameObject->_children)
        if (child->GetName() == name)
            return &child->_transform;
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

glm::vec3 Transform::GetLocalEulerAngles() const {
    return QuatToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    FrameActivity::Assign(_localRotation, EulerToQuat(degrees));
}

// The local position is given in the parent's space, so this transform's own rotation and scale
// play no part.
glm::vec3 Transform::GetPosition() const {
    return _parent ? glm::vec3(_parent->GetLocalToWorldMatrix() * glm::vec4(_localPosition, 1.0f))
                   : _localPosition;
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

// Normalising at each level keeps rounding errors from growing with the depth of the tree.
glm::quat Transform::GetRotation() const {
    return _parent ? glm::normalize(_parent->GetRotation() * _localRotation) : _localRotation;
}

// With both turns about y, a world angle of 120 degrees under a parent at 90 is stored as 30.
void Transform::SetRotation(glm::quat rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->GetRotation()) * rotation : rotation);
}

glm::vec3 Transform::GetEulerAngles() const {
    return QuatToEuler(GetRotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuat(degrees));
}

// Multiplies per axis and ignores the rotations between levels, so a rotated child of an unevenly
// scaled parent gets only an approximation.
glm::vec3 Transform::GetLossyScale() const {
    return _parent ? _parent->GetLossyScale() * _localScale : _localScale;
}

glm::mat4 Transform::GetLocalMatrix() const {
    // Translation * rotation * scale, written out: the products' other terms are all zeros.
    const glm::mat3 rotation = glm::mat3_cast(_localRotation);
    // glm takes columns: each rotation axis is scaled by its own factor, and the position is the
    // last column.
    return {glm::vec4(rotation[0] * _localScale.x, 0.0f), glm::vec4(rotation[1] * _localScale.y, 0.0f),
            glm::vec4(rotation[2] * _localScale.z, 0.0f), glm::vec4(_localPosition, 1.0f)};
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
    return _parent ? _parent->GetLocalToWorldMatrix() * GetLocalMatrix() : GetLocalMatrix();
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (glm::any(glm::equal(t->_localScale, glm::vec3(0.0f))))
            // No inverse: what the general one makes of it.
            return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(world, 1.0f));
    return UndoFromRoot(world);
}

// Each level undone by itself, from the root down: a translation, a unit rotation's conjugate and a scale
// cost a fraction of a general 4x4 inverse.
glm::vec3 Transform::UndoFromRoot(glm::vec3 world) const {
    const glm::vec3 inParent = _parent ? _parent->UndoFromRoot(world) : world;
    // Undoes GetLocalMatrix in reverse order: translation, rotation, scale. Without rotation, at
    // position 5 and scale 2, a 9 in the parent's space becomes (9 - 5) / 2 = 2. The conjugate is
    // the inverse only while _localRotation has unit length.
    return (glm::conjugate(_localRotation) * (inParent - _localPosition)) / _localScale;
}

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Turns about z first, then x, then y. QuatToEuler assumes this same order, so the two must
    // change together.
    return glm::normalize(qy * qx * qz);
}

// Maps angles into [0, 360): 725 gives 5, and -90 gives 270.
float Transform::WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // fmod keeps the sign of a zero, and a tiny negative angle wraps up to 360: both are a plain 0.
    return wrapped >= 360.0f || wrapped == 0.0f ? 0.0f : wrapped;
}

glm::vec3 Transform::QuatToEuler(glm::quat rotation) {
    // R = Ry * Rx * Rz; m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the matrix entry just past 1, where asin would return NaN.
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // From about 89.74 degrees of x on, the arguments of both atan2 calls come close to zero and
    // their angles turn unreliable. In the other branch x = 90, y = 50, z = 20 comes back as 90,
    // 30, 0, which is the same rotation.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
        y = std::atan2(m[1][0] * sinX, m[0][0]);
        z = 0.0f;
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

} // namespace Engine
