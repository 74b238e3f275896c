#pragma once

#include "engine/Core/Object.h"

#include <cstdint>
#include <vector>

namespace Engine {

class AnimationClip;
class GameObject;
class Transform;

// The transforms a clip's target paths name under one object, found once and again only after the tree
// changed, so a clip posed every frame looks nothing up by name.
class PoseTargets {
public:
    struct Found {
        uint64_t clip = 0; // 0: nothing found
        ObjectId object;
        uint64_t treeVersion = 0;
        std::vector<Transform*> transforms;
    };

    // Handed out while a pose runs and given back after, so a pose that samples again through this cache
    // finds targets of its own and cannot pull these from under the first.
    Found Take(const AnimationClip& clip, GameObject& object);
    void GiveBack(Found found) { _found = std::move(found); }

private:
    static void FindAll(const AnimationClip& clip, GameObject& object, Found& found);

    Found _found;
};

} // namespace Engine
