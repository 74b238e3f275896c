#include "engine/Core/Object.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Main-thread only, like every scene object.
struct Registry {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty so a zero id is always null
    std::vector<uint32_t> free;

    ObjectId Add(Object* object) {
        uint32_t index;
        if (free.empty()) {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        } else {
            index = free.back();
            free.pop_back();
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        ++slot.generation;
        if (slot.generation == 0) // never hand out the null generation
            slot.generation = 1;
        free.push_back(id.index);
    }

    Object* Find(ObjectId id) const {
        if (id.index >= slots.size())
            return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
};

Registry& GetRegistry() {
    // Never destroyed, so objects torn down during exit still find it.
    static Registry& registry = *new Registry;
    return registry;
}

} // namespace

Object::Object() : _id(GetRegistry().Add(this)) {}

Object::~Object() {
    Invalidate();
}

bool Object::IsAlive() const {
    return !_id.IsNull() && GetRegistry().Find(_id) == this;
}

Object* Object::Find(ObjectId id) {
    if (id.IsNull())
        return nullptr;
    return GetRegistry().Find(id);
}

void Object::Invalidate() {
    if (!IsAlive())
        return;
    GetRegistry().Remove(_id);
}

} // namespace Engine
