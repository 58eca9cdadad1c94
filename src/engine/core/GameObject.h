#pragma once
// Scene objects: a name, an active flag whose effect follows the parents, a transform,
// children and components. Objects are owned by the engine; code holds raw pointers
// for the moment and Ref<> handles across frames.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/time/Engine.h"

namespace eng {

class Component;
class Scene;
struct Template;

class GameObject final : public Object {
public:
    // Creates an active object under `parent`, or as a root of the scene being built
    // (while a scene loads) or of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return _name; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself, all its parents active, and its scene loaded.
    bool ActiveInHierarchy() const;
    // Switching on an object made dormant (eng::InstantiateDormant) wakes it: see there.
    void SetActive(bool active);
    // Made dormant and not switched on since.
    bool IsDormant() const { return _dormant; }

    GameObject* Parent() const { return _parent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& Children() const { return _children; }
    // Room for this many children, so that objects parented here later take no allocation.
    void ReserveChildren(size_t count) { _children.reserve(count); }
    // Finds a direct child by name, or a path "a/b/c" of children.
    GameObject* Find(std::string_view path) const;
    Scene* GetScene() const { return _scene; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // First component of type T (a class or an interface), or null. The last few answers
    // are kept: one holds while no component comes or goes and the one found lives (the
    // components before it were dead or of another type, and stay so).
    template <class T>
    T* GetComponent() const {
        const void* key = &LookupKey<T>::id;
        const uint64_t stamp = ComponentStamp();
        for (const Lookup& l : _lookups)
            if (l.key == key && l.stamp == stamp) {
                if (!l.found) return nullptr;
                if (ComponentAlive(l.found)) return static_cast<T*>(l.typed);
                break;
            }
        for (auto& c : _components)
            if (c && ComponentAlive(c.get()))
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    Remember(key, stamp, c.get(), t);
                    return t;
                }
        Remember(key, stamp, nullptr, nullptr);
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* child : _children) {
            if (!includeInactive && !child->ActiveInHierarchy()) continue;
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : _children)
            if (includeInactive || child->ActiveInHierarchy()) child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // In a UI tree, or a direct child of an object in one: what changes here changes the UI.
    bool TouchesUi() const { return _transform.InUi() || (_parent && _parent->_transform.InUi()); }
    void NoteChangeIfUi() const {
        if (TouchesUi()) Transform::NoteUiChange();
    }
    // Changes whenever a component is added to or removed from this object: lookups that
    // keep what they found (the physics' contact listeners) check it before trusting it.
    uint64_t ComponentStamp() const { return uint64_t(_componentsAdded) << 32 | uint64_t(_components.size()); }
    // Counts every change of parent anywhere, for the same purpose.
    static uint64_t ParentChanges() { return s_parentChanges; }

private:
    template <class T>
    struct LookupKey {
        static inline const char id = 0;
    };
    struct Lookup {
        const void* key = nullptr;
        uint64_t stamp = 0;
        Component* found = nullptr;
        void* typed = nullptr;
    };
    void Remember(const void* key, uint64_t stamp, Component* found, void* typed) const {
        size_t slot = _nextLookup;
        for (size_t i = 0; i < _lookups.size(); ++i)
            if (_lookups[i].key == key) slot = i;
        if (slot == _nextLookup) _nextLookup = uint8_t((_nextLookup + 1) % _lookups.size());
        _lookups[slot] = {key, stamp, found, typed};
    }
    static bool ComponentAlive(const Component* c);
    friend class Engine;
    friend struct Engine::Impl;
    friend class Scene;
    friend class SceneManager;
    friend void Destroy(GameObject*);
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*);
    friend GameObject* InstantiateDormant(const Template&, GameObject*);
    friend class Component;
    GameObject(std::string name, Scene* scene);

    void Attach(std::unique_ptr<Component> c);
    // Runs Awake/OnEnable or OnDisable on the subtree when effective activity changed.
    void PropagateActivation(bool nowActive);
    void SetSceneRecursive(Scene* s);
    bool ParentChainActive() const;
    bool IsWithin(const GameObject* root) const;
    // While a dormant object is being built: notes what happens to this object there.
    void NoteDormantBuild(Component* attached) const;
    // Awake and OnEnable of a dormant object's components, in the order they were added.
    void WakeInBuildOrder();
    // A component's Awake, the first time only; what it throws is reported, not passed on.
    static void AwakeOnce(Component* c);

    // What the frame reads of every object first, side by side (the transform, the parent
    // it composes with, and the component stamp the physics checks): a crowd's objects do
    // not fit the cache, and each further line read is another wait.
    Transform _transform;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _componentsAdded = 0;
    bool _activeSelf = true;
    bool _destroyQueued = false;
    bool _dormant = false;
    mutable uint8_t _nextLookup = 0;
    std::string _name;
    size_t _engineIndex = 0;
    Scene* _scene = nullptr;
    std::vector<GameObject*> _children;
    // Of a dormant object: its subtree's components in the order they were added.
    std::vector<Ref<Component>> _wakeOrder;
    mutable std::array<Lookup, 4> _lookups{};
    static inline uint64_t s_parentChanges = 0;
};

// Deferred to the end of the frame; the object reads as gone at once.
void Destroy(GameObject* object);
// Destroys the object once this much game time (scaled) has passed, in the frame's
// delayed-call phase; nothing happens if it is gone by then.
void Destroy(GameObject* object, float seconds);
void Destroy(Component* component);
inline void Destroy(std::nullptr_t) {}

}  // namespace eng
