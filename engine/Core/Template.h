#pragma once

#include "engine/Core/GameObject.h"

#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

namespace Engine {

// The engine's prefab: a builder that fills a new root object with components and children.
// Cheap to copy; scenes keep templates in fields and the registry keeps them by resource path.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder)
        : _name(std::move(name)), _builder(std::make_shared<const Builder>(std::move(builder))) {}

    const std::string& GetName() const { return _name; }
    bool IsValid() const { return static_cast<bool>(_builder); }
    explicit operator bool() const { return IsValid(); }

private:
    friend GameObject& Instantiate(const Template&, Transform*);

    std::string _name;
    std::shared_ptr<const Builder> _builder;
};

// Builds a copy of the template under parent (null: the active scene's root); Awake and OnEnable run
// once the whole hierarchy exists. The copy is named after the template.
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
// As above, placed at a world position and rotation.
GameObject& Instantiate(const Template& original, Transform* parent, glm::vec3 position, glm::quat rotation);

// Templates by resource path ("Screens/SuccessScreen", "TimerHelper").
class Templates {
public:
    static void Register(const std::string& path, Template original);
    // Throws an error naming the path when nothing is registered there.
    static const Template& Get(const std::string& path);
    static const Template* TryGet(const std::string& path);
    static void Reset();
};

} // namespace Engine
