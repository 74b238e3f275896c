#include "engine/Core/Lifecycle.h"

#include "engine/Core/FrameActivity.h"
#include "engine/Core/Guard.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace Engine {
namespace {

// A walk's items are gathered as refs before any is visited, as a visit may add or destroy objects. One
// stack of them serves every walk, a walk that a visit starts stacking above the one it interrupts, so
// that tearing a stage down allocates nothing for its walks.
template <typename T>
std::vector<Ref<T>>& WalkStack() {
    static std::vector<Ref<T>>& stack = *new std::vector<Ref<T>>;
    return stack;
}

// Visits what is still alive of the owned items, in their order.
template <typename T, typename Visit>
void ForEachLive(const std::vector<std::unique_ptr<T>>& items, Visit visit) {
    std::vector<Ref<T>>& stack = WalkStack<T>();
    const size_t first = stack.size();
    for (const auto& item : items)
        stack.emplace_back(*item);
    const size_t end = stack.size();
    struct Unwind {
        std::vector<Ref<T>>& stack;
        size_t size;
        ~Unwind() { stack.resize(size); }
    } unwind{stack, first};
    for (size_t index = first; index < end; ++index)
        if (T* live = stack[index].Get())
            visit(*live);
}

template <typename T>
std::unique_ptr<T> TakeOwned(std::vector<std::unique_ptr<T>>& owners, const T& item) {
    // From the back: what goes is most often what came last, as a stage torn down from its last node.
    auto it =
        std::find_if(owners.rbegin(), owners.rend(), [&](const auto& owned) { return owned.get() == &item; });
    if (it == owners.rend())
        throw std::logic_error("destroyed object is not owned where expected");
    auto owned = std::move(*it);
    owners.erase(std::next(it).base());
    return owned;
}

} // namespace

Lifecycle::Data& Lifecycle::State() {
    // Never destroyed: objects still alive at exit would otherwise outlive the registries they use.
    static Data& data = *new Data;
    return data;
}

ConstructionScope::ConstructionScope() {
    ++Lifecycle::State()._constructionDepth;
}

ConstructionScope::~ConstructionScope() {
    if (--Lifecycle::State()._constructionDepth == 0)
        Lifecycle::ActivatePending();
}

void Lifecycle::OnComponentAdded(Component& component) {
    FrameActivity::ReportChange();
    Data& s = State();
    component._sequence = s._nextSequence++;
    s._components.emplace_back(component);
    s._unstarted.emplace_back(component);
    s._startsDue = true;
    if (s._constructionDepth > 0)
        s._pendingAwake.emplace_back(component);
    else if (component.GetGameObject().IsActiveInHierarchy())
        Awaken(component);
}

void Lifecycle::ActivatePending() {
    // Swapped out first: an Awake that builds another hierarchy gets a pending list of its own.
    std::vector<Ref<Component>> pending;
    pending.swap(State()._pendingAwake);
    for (const auto& ref : pending)
        if (Component* component = ref.Get(); component && component->GetGameObject().IsActiveInHierarchy())
            Awaken(*component);
    // Its room goes back for the next hierarchy, so building many does not grow a list from nothing each
    // time; unless an Awake's hierarchy left one waiting.
    pending.clear();
    if (State()._pendingAwake.empty())
        State()._pendingAwake.swap(pending);
}

void Lifecycle::Awaken(Component& component) {
    if (component._awoken)
        return;
    component._awoken = true;
    OnRunStateChanged(component);
    Ref<Component> ref(component);
    Guarded([&] { component.Awake(); });
    if (ref && component._enabled && component.GetGameObject().IsActiveInHierarchy())
        NotifyEnable(component);
}

void Lifecycle::NotifyEnable(Component& component) {
    if (component._enableNotified || component._destroying)
        return;
    component._enableNotified = true;
    Guarded([&] { component.OnEnable(); });
}

void Lifecycle::NotifyDisable(Component& component) {
    if (!component._enableNotified)
        return;
    component._enableNotified = false;
    Guarded([&] { component.OnDisable(); });
}

void Lifecycle::OnRunStateChanged(Component& component) {
    Data& s = State();
    if (component._started)
        s._updates.Refresh(component);
    else
        s._startsDue = true;
}

void Lifecycle::OnActiveChanged(GameObject& object, bool active) {
    FrameActivity::ReportChange();
    if (active && State()._constructionDepth > 0)
        return; // the pending list wakes them when construction ends
    ForEachLive(object._components, [active](Component& component) {
        if (!active)
            NotifyDisable(component);
        else if (!component._awoken)
            Awaken(component);
        else if (component._enabled)
            NotifyEnable(component);
    });
    ForEachLive(object._children, [active](GameObject& child) {
        if (child.IsActiveSelf())
            OnActiveChanged(child, active);
    });
}

void Lifecycle::RunStarts() {
    Data& s = State();
    if (!s._startsDue)
        return;
    s._startsDue = false;
    std::vector<Ref<Component>> waiting;
    waiting.swap(s._unstarted);
    for (const auto& ref : waiting) {
        Component* component = ref.Get();
        if (!component || component->_started)
            continue;
        if (component->_awoken && component->IsActiveAndEnabled()) {
            component->_started = true;
            Guarded([&] { component->Start(); });
            if (ref)
                s._updates.Refresh(*component);
        } else {
            s._unstarted.push_back(ref);
        }
    }
}

void Lifecycle::RunUpdates() {
    // Components created during this step wait for the next frame, as their Start has not run.
    State()._updates.RunUpdates();
}

void Lifecycle::FlushDestroyed() {
    Data& s = State();
    // OnDestroy may ask for more destruction; keep going until nothing is left.
    while (!s._destroyObjects.empty() || !s._destroyComponents.empty()) {
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Component>> components;
        objects.swap(s._destroyObjects);
        components.swap(s._destroyComponents);
        for (const auto& ref : components)
            if (Component* component = ref.Get())
                DestroyImmediate(*component);
        for (const auto& ref : objects)
            if (GameObject* object = ref.Get())
                DestroyImmediate(*object);
    }
    s._deadComponents.clear();
    s._deadObjects.clear();
    if (s._deadCount > 0) {
        std::erase_if(s._components, [](const Ref<Component>& ref) { return !ref; });
        s._deadCount = 0;
    }
}

void Lifecycle::DisableTree(GameObject& object) {
    ForEachLive(object._components, [](Component& component) { NotifyDisable(component); });
    ForEachLive(object._children, [](GameObject& child) { DisableTree(child); });
}

void Lifecycle::DestroyTree(GameObject& object) {
    ForEachLive(object._components, [](Component& component) {
        if (component._awoken)
            Guarded([&] { component.OnDestroy(); });
    });
    ForEachLive(object._children, [](GameObject& child) { DestroyTree(child); });
}

void Lifecycle::InvalidateTree(GameObject& object) {
    for (auto& component : object._components) {
        component->_destroying = true;
        component->Invalidate();
        ++State()._deadCount;
        ++State()._removals;
    }
    for (auto& child : object._children)
        InvalidateTree(*child);
    object._transform.Invalidate();
    object.Invalidate();
}

void Lifecycle::RemoveComponentNow(Component& component) {
    auto owned = TakeOwned(component._gameObject->_components, component);
    component.Invalidate();
    ++State()._deadCount;
    ++State()._removals;
    State()._deadComponents.push_back(std::move(owned));
}

void Lifecycle::DestroyScene(Scene& scene) {
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : scene._roots)
        roots.emplace_back(*root);
    for (const auto& ref : roots)
        if (GameObject* root = ref.Get())
            DestroyImmediate(*root);
    State()._deadComponents.clear();
    State()._deadObjects.clear();
}

void Lifecycle::Reset() {
    Data& s = State();
    DestroyScene(*s._activeScene);
    DestroyScene(s._survivorScene);
    s._activeScene = std::make_unique<Scene>("");
    s._components.clear();
    s._unstarted.clear();
    s._startsDue = false;
    s._updates.Clear();
    s._pendingAwake.clear();
    s._destroyObjects.clear();
    s._destroyComponents.clear();
    s._constructionDepth = 0;
    s._deadCount = 0;
    ++s._removals;
}

void Lifecycle::RequestDestroy(GameObject& object) {
    if (object._destroyRequested)
        return;
    object._destroyRequested = true;
    State()._destroyObjects.emplace_back(object);
}

void Lifecycle::RequestDestroy(Component& component) {
    State()._destroyComponents.emplace_back(component);
}

void Lifecycle::DestroyNow(GameObject& object) {
    if (object._destroying)
        return;
    FrameActivity::ReportChange();
    // Mark the whole tree first so an OnDestroy that destroys a relative finds it already going.
    struct Mark {
        static void Tree(GameObject& o) {
            o._destroying = true;
            for (auto& child : o._children)
                Tree(*child);
        }
    };
    Mark::Tree(object);
    Lifecycle::DisableTree(object);
    Lifecycle::DestroyTree(object);
    Transform* parent = object._transform._parent;
    auto& owners = parent ? parent->_gameObject->_children : object._scene->_roots;
    State()._deadObjects.push_back(TakeOwned(owners, object));
    Transform::NoteTreeChange();
    InvalidateTree(object);
}

void Lifecycle::DestroyNow(Component& component) {
    if (component._destroying)
        return;
    FrameActivity::ReportChange();
    Lifecycle::NotifyDisable(component);
    component._destroying = true;
    if (component._awoken)
        Guarded([&] { component.OnDestroy(); });
    Lifecycle::RemoveComponentNow(component);
}

void Lifecycle::MoveToSurvivors(GameObject& object) {
    GameObject* root = &object;
    while (root->_transform._parent)
        root = root->_transform._parent->_gameObject;
    Scene& survivors = SurvivorScene();
    if (root->_scene == &survivors)
        return;
    survivors._roots.push_back(TakeOwned(root->_scene->_roots, *root));
    root->AssignScene(survivors);
}

void Destroy(GameObject& object) {
    Lifecycle::RequestDestroy(object);
}
void Destroy(Component& component) {
    Lifecycle::RequestDestroy(component);
}
void DestroyImmediate(GameObject& object) {
    Lifecycle::DestroyNow(object);
}
void DestroyImmediate(Component& component) {
    Lifecycle::DestroyNow(component);
}
void DontDestroyOnLoad(GameObject& object) {
    Lifecycle::MoveToSurvivors(object);
}

} // namespace Engine
