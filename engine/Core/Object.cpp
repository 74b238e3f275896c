#include "engine/Core/Object.h"

#include <vector>

namespace Engine {

// Main-thread only, like every scene object.
struct ObjectRegistry {
    std::vector<Object::Slot> slots{Object::Slot{}}; // slot 0 stays empty so a zero id is always null
    std::vector<uint32_t> free;

    ObjectRegistry() { Publish(); }

    ObjectId Add(Object* object) {
        uint32_t index;
        if (free.empty()) {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
            Publish();
        } else {
            index = free.back();
            free.pop_back();
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        Object::Slot& slot = slots[id.index];
        slot.object = nullptr;
        ++slot.generation;
        if (slot.generation == 0) // never hand out the null generation
            slot.generation = 1;
        free.push_back(id.index);
    }

    // The slots may have moved as they grew.
    void Publish() const {
        Object::_slots = slots.data();
        Object::_slotCount = static_cast<uint32_t>(slots.size());
    }
};

namespace {

ObjectRegistry& GetRegistry() {
    // Never destroyed, so objects torn down during exit still find it.
    static ObjectRegistry& registry = *new ObjectRegistry;
    return registry;
}

} // namespace

Object::Object() : _id(GetRegistry().Add(this)) {}

Object::~Object() {
    Invalidate();
}

bool Object::IsAlive() const {
    return !_id.IsNull() && Find(_id) == this;
}

void Object::Invalidate() {
    if (!IsAlive())
        return;
    GetRegistry().Remove(_id);
}

} // namespace Engine
