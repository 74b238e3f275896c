#pragma once

#include "engine/Core/Object.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class AnimationClip;
class GameObject;
class Transform;

// The transforms a clip's target paths name under one object, found once and again only after the tree
// changed, so a clip posed every frame looks nothing up by name.
class PoseTargets {
    struct Found {
        uint64_t clip = 0; // 0: nothing found
        ObjectId object;
        uint64_t treeVersion = 0;
        std::vector<Transform*> transforms;
    };

public:
    // The targets while a pose runs. A pose that samples again through the same cache meanwhile gets a
    // lookup of its own, so it cannot pull these from under the first.
    class Loan {
    public:
        Loan(PoseTargets& targets, const AnimationClip& clip, GameObject& object);
        ~Loan();
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;

        std::span<Transform* const> Transforms() const { return _found->transforms; }

    private:
        PoseTargets* _lender; // null while the cache was out: the lookup is this loan's own
        Found _own;
        const Found* _found;
    };

private:
    static void FindAll(const AnimationClip& clip, GameObject& object, Found& found);

    Found _found;
    bool _lent = false;
};

} // namespace Engine
