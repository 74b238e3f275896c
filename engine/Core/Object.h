#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine {

// Identifies a live object: a slot index and the generation the slot had when the object took it.
// A destroyed object's slot moves to the next generation, so every old id reads as dead.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const ObjectId&) const = default;
    bool IsNull() const { return generation == 0; }
};

// Base of everything that can be destroyed and weakly referenced: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetId() const { return _id; }
    // False from the moment the object is destroyed (immediately or at the end of the frame).
    bool IsAlive() const;

    // Looks an id up; null once that object is destroyed. Inline, as every weak reference read comes here.
    static Object* Find(ObjectId id) {
        if (id.index >= _slotCount)
            return nullptr;
        const Slot& slot = _slots[id.index];
        // A slot's generation is never 0, so a null id finds nothing.
        return slot.generation == id.generation ? slot.object : nullptr;
    }

protected:
    // Called by the destruction step: every id of this object reads as dead from now on.
    void Invalidate();

private:
    friend struct ObjectRegistry;

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    // The registry's slots as Find reads them, kept up to date by the registry. Constant-initialised, so an
    // object made during static initialisation finds them valid.
    static inline const Slot* _slots = nullptr;
    static inline uint32_t _slotCount = 0;

    ObjectId _id;
};

// A weak reference to an Object of type T: reads empty once the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _id(object ? static_cast<const Object*>(object)->GetId() : ObjectId{}) {}
    Ref(T& object) : Ref(&object) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _id(other.GetId()) {}

    T* Get() const { return static_cast<T*>(Object::Find(_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId GetId() const { return _id; }
    bool operator==(const Ref& other) const { return _id == other._id; }
    void Reset() { _id = {}; }

private:
    ObjectId _id;
};

} // namespace Engine
