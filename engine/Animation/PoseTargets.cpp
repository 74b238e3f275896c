/*
 * Resolves the transforms that a clip's target paths name under one object and lends them out
 * while a pose runs. The first Loan on a cache borrows its stored lookup, refreshing it if the
 * clip, object or tree version differs; a Loan made while that one lives searches into its own
 * storage.
 */
#include "engine/Animation/PoseTargets.h"

#include "engine/Animation/AnimationClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

namespace Engine {
namespace {

// An empty path gives root itself; the first name not found ends the search with null.
Transform* FindPath(Transform& root, const std::vector<std::string>& path) {
    Transform* transform = &root;
    for (const std::string& name : path)
        if (!(transform = transform->Find(name)))
            return nullptr;
    return transform;
}

} // namespace

PoseTargets::Loan::Loan(PoseTargets& targets, const AnimationClip& clip, GameObject& object)
    : _lender(targets._lent ? nullptr : &targets), _found(_lender ? &targets._found : &_own) {
    if (!_lender) {
        FindAll(clip, object, _own);
        return;
    }
    targets._lent = true;
    Found& found = targets._found;
    if (found.clip != clip.GetSerial() || found.object != object.GetId() ||
        found.treeVersion != Transform::TreeVersion())
        FindAll(clip, object, found);
}

PoseTargets::Loan::~Loan() {
    if (_lender)
        _lender->_lent = false;
}

void PoseTargets::FindAll(const AnimationClip& clip, GameObject& object, Found& found) {
    found.clip = clip.GetSerial();
    found.object = object.GetId();
    found.treeVersion = Transform::TreeVersion();
    found.transforms.clear();
    // A path that leads nowhere still adds its null, so index i here stays path i of the clip.
    for (const std::vector<std::string>& path : clip.GetTargetPaths())
        found.transforms.push_back(FindPath(object.GetTransform(), path));
}

} // namespace Engine
