#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A named tree of root objects. The active scene is replaced on a scene change; the survivor scene
// ("DontDestroyOnLoad") holds the objects marked to outlive it.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return _name; }
    size_t GetRootCount() const { return _roots.size(); }
    GameObject& GetRoot(size_t index) const;
    std::vector<GameObject*> GetRootObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Lifecycle;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace Engine
