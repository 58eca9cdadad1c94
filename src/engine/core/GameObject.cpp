/*
 * Builds the tree of scene objects and keeps three things in step: who owns an object, whether it
 * is effectively active, and which component callbacks have run. The engine's list owns the
 * objects, while parents and scenes link to them by raw pointer. Switching, reparenting and
 * attaching all compare or test effective activity, then run Awake and OnEnable or OnDisable from
 * it. Those callbacks run user code in the middle of these methods, so state is set before a call
 * and tested again after it. Destroying marks things dead at once and leaves the removal to
 * queues.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Report.h"
#include "engine/time/EngineInternal.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace eng {

GameObject::GameObject(std::string name, Scene* scene) : _transform(this), _name(std::move(name)), _scene(scene) {}

// The components go first, while the rest of the object (its name, children, scene) is
// still whole, whatever order the members stand in.
GameObject::~GameObject() { _components.clear(); }

// Defined here because the header only forward-declares Component, while its lookup templates need
// this test.
bool GameObject::ComponentAlive(const Component* c) { return c->IsAlive(); }

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->_scene : SceneManager::CreationScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* obj = owned.get();
    // Read before the push, so it is the slot the object is about to take: with five objects held,
    // the new one gets 5.
    obj->_engineIndex = engine.Internal().objects.size();
    engine.Internal().objects.push_back(std::move(owned));
    ++engine.Internal().objectsMade;
    if (Engine::Impl::DormantBuild& dormant = engine.Internal().dormant; dormant.building && !dormant.root) {
        // The root of a dormant object: off from the start, so nothing built under it wakes.
        obj->_activeSelf = false;
        obj->_dormant = true;
        // Set by the first object of the build only. Later ones keep their own flag on and are
        // inactive through this root.
        dormant.root = obj;
    }
    if (parent) {
        obj->_parent = parent;
        parent->_children.push_back(obj);
        obj->NoteChangeIfUi();
    } else {
        scene->_roots.push_back(obj);
    }
    return obj;
}

bool GameObject::ParentChainActive() const {
    for (const GameObject* p = _parent; p; p = p->_parent)
        if (!p->_activeSelf) return false;
    return true;
}

bool GameObject::ActiveInHierarchy() const {
    return _activeSelf && ParentChainActive() && _scene && _scene->_loaded;
}

bool GameObject::IsWithin(const GameObject* root) const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (o == root) return true;
    return false;
}

// Does nothing unless the object lies in the subtree being built. A component passed in joins the
// root's wake order; null reports a change of active flag and marks the build spoiled.
void GameObject::NoteDormantBuild(Component* attached) const {
    Engine::Impl::DormantBuild& dormant = Engine::Current().Internal().dormant;
    if (!dormant.building || !dormant.root || !IsWithin(dormant.root)) return;
    if (attached)
        dormant.root->_wakeOrder.emplace_back(attached);
    else
        dormant.spoiled = true;
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    NoteDormantBuild(nullptr);
    // Under an inactive parent the object is in no UI pass, shown or hidden.
    if (!_parent || _parent->ActiveInHierarchy()) NoteChangeIfUi();
    // The flag alone does not decide: under an inactive parent both readings are false, so the
    // flag changes and no callback runs.
    bool before = ActiveInHierarchy();
    _activeSelf = active;
    bool after = ActiveInHierarchy();
    if (_dormant && active) {
        // Cleared before waking, so an Awake that switches the object off and on again takes the
        // ordinary path instead of starting this one twice.
        _dormant = false;
        if (after && IsAlive()) WakeInBuildOrder();
        _wakeOrder.clear();
        _wakeOrder.shrink_to_fit();
        if (!after || !IsAlive() || !ActiveInHierarchy()) return;
        // Anything added since it was built wakes as any object switched on does.
        PropagateActivation(true);
        return;
    }
    if (before != after && IsAlive()) PropagateActivation(after);
}

void GameObject::AwakeOnce(Component* c) {
    if (c->_awoken) return;
    // Set before the call, so an Awake that toggles its own object does not run again from inside
    // itself. One that throws counts as done too.
    c->_awoken = true;
    try {
        c->Awake();
    } catch (...) {
        ReportException("Awake", std::current_exception());
    }
}

void GameObject::WakeInBuildOrder() {
    // As Attach wakes a component of an active object; one that lies under a part
    // switched off since is left asleep, as it would have been.
    for (const Ref<Component>& ref : _wakeOrder) {
        Component* c = ref.Get();
        if (!c || !c->gameObject()->ActiveInHierarchy()) continue;
        AwakeOnce(c);
        if (!ActiveInHierarchy()) return;  // Awake switched it off again
        if (c->_enabled && c->IsAlive() && c->gameObject()->ActiveInHierarchy() && !c->_isEnabledInEngine) c->DoEnable();
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    Engine::Impl& impl = Engine::Current().Internal();
    if (nowActive) {
        // By index, with the size read each time: an Awake may add components, which can
        // reallocate the vector. One that Attach has already woken is passed over by the flags.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (!c || !c->IsAlive()) continue;
            AwakeOnce(c);
            if (!ActiveInHierarchy()) return;  // Awake deactivated us
            if (c->_enabled && !c->_isEnabledInEngine && c->IsAlive()) c->DoEnable();
        }
        for (size_t i = 0; i < _children.size(); ++i) {
            GameObject* child = _children[i];
            if (child->_activeSelf && child->IsAlive()) child->PropagateActivation(true);
        }
    } else {
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (!c) continue;
            if (c->_isEnabledInEngine) c->DoDisable();
            // Done for disabled components as well, since a routine or delayed call can outlast
            // the enabled state.
            impl.StopRoutinesOf(c);
            impl.CancelInvokesOf(c);
        }
        for (size_t i = 0; i < _children.size(); ++i) {
            GameObject* child = _children[i];
            // A child whose own flag is off was inactive already, so its subtree has nothing to
            // switch off.
            if (child->_activeSelf) child->PropagateActivation(false);
        }
    }
}

void GameObject::SetSceneRecursive(Scene* s) {
    _scene = s;
    for (GameObject* c : _children) c->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    // The old place is checked before the move, because the test reads the current parent; the
    // next line covers the new one.
    NoteChangeIfUi();
    if (parent && parent->TouchesUi()) Transform::NoteUiChange();
    bool before = ActiveInHierarchy();
    // The world pose is read while the old parent still applies, to be written back under the new
    // one.
    Vec3 worldPos = _transform.Position();
    float worldRot = _transform.Rotation();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (_scene) {
        auto& roots = _scene->_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    _parent = parent;
    ++s_parentChanges;
    if (parent) {
        parent->_children.push_back(this);
        // The whole subtree takes the parent's scene. An object moved to the root keeps the scene
        // it had.
        SetSceneRecursive(parent->_scene);
    } else if (_scene) {
        _scene->_roots.push_back(this);
    }
    if (worldPositionStays) {
        _transform.SetPosition(worldPos);
        _transform.SetRotation(worldRot);
    }
    bool after = ActiveInHierarchy();
    if (before != after && IsAlive()) PropagateActivation(after);
}

// For "a/b" the head is "a" and the child is asked for "b". If the first live "a" has no "b", the
// next sibling named "a" is tried.
GameObject* GameObject::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* c : _children) {
        if (c->_name == head && c->IsAlive()) {
            if (slash == std::string_view::npos) return c;
            if (GameObject* found = c->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

// On an active object Awake and OnEnable run before this returns; otherwise they wait for
// activation.
void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    ++_componentsAdded;
    NoteChangeIfUi();
    NoteDormantBuild(raw);
    if (!ActiveInHierarchy() || !IsAlive()) return;
    AwakeOnce(raw);
    // Everything is tested again because Awake may have disabled or destroyed the component,
    // switched the object off, or already caused the enabling.
    if (raw->_enabled && raw->IsAlive() && ActiveInHierarchy() && !raw->_isEnabledInEngine) raw->DoEnable();
}

namespace {
void MarkSubtreeDestroyed(GameObject* o, Engine::Impl& impl);
}

void Destroy(GameObject* object) {
    if (!object || object->_destroyQueued) return;
    Engine::Impl& impl = Engine::Current().Internal();
    object->_destroyQueued = true;
    MarkSubtreeDestroyed(object, impl);
    impl.destroyQueue.push_back(object);
}

void Destroy(GameObject* object, float seconds) {
    if (!object || object->_destroyQueued) return;
    Engine::Impl& impl = Engine::Current().Internal();
    InvokeEntry e;
    e.id = impl.nextId++;
    e.ownerLife = object->WeakLife();
    e.name = InvokeName("Destroy");
    // Reckoned from the current game time: called at 12.0 with 1.5 seconds, it falls due at 13.5.
    e.due = Time::TimeSinceStart() + double(seconds);
    e.call = [object] { Destroy(object); };
    impl.invokes.push_back(std::move(e));
}

void Destroy(Component* component) {
    if (!component || component->_destroyed) return;
    Engine::Impl& impl = Engine::Current().Internal();
    // Marked first, so a repeated call returns early and the component is queued once. It stays in
    // its object's list for now, which is why the loops above test IsAlive.
    component->_destroyed = true;
    ObjectAccess::Kill(component);
    if (component->gameObject()) component->gameObject()->NoteChangeIfUi();
    impl.StopRoutinesOf(component);
    impl.CancelInvokesOf(component);
    Tweens::Kill(component);
    impl.componentDestroyQueue.push_back(component);
}

namespace {
// Works from the top down, so the whole subtree reads as dead before the caller queues its root.
void MarkSubtreeDestroyed(GameObject* o, Engine::Impl& impl) {
    ObjectAccess::Kill(o);
    o->NoteChangeIfUi();
    for (auto& c : o->Components()) {
        if (!c) continue;
        ObjectAccess::Kill(c.get());
        impl.StopRoutinesOf(c.get());
        impl.CancelInvokesOf(c.get());
    }
    for (GameObject* child : o->Children()) MarkSubtreeDestroyed(child, impl);
}
}  // namespace

}  // namespace eng
