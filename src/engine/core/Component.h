#pragma once
// Behaviour attached to a scene object. The engine calls, in its frame order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the
// first Update), Update, LateUpdate, OnDisable, OnDestroy.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/time/Engine.h"

namespace eng {

class UiBehaviour;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform& transform() const { return _gameObject->transform(); }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabled && _isEnabledInEngine; }

    template <class T>
    T* GetComponent() const { return _gameObject->GetComponent<T>(); }

    // This component as a UI component, or null (cheaper than a cast, for the UI pass).
    virtual UiBehaviour* AsUi() { return nullptr; }

    // Routines: run now up to their first wait; stopped with their owner's object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Named delayed calls in game time. Dropped when the component is destroyed or its
    // object deactivated, so a pooled object never runs a stale call.
    void Invoke(std::string_view name, float seconds, std::function<void()> call);
    void InvokeRepeating(std::string_view name, float seconds, float repeatRate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component without its own Update or LateUpdate is not called for it again.
    virtual void Update() { _noUpdate = true; }
    virtual void LateUpdate() { _noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend struct Engine::Impl;
    friend void Destroy(Component*);
    void DoEnable();
    void DoDisable();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _isEnabledInEngine = false;  // OnEnable ran and OnDisable not yet
    bool _destroyed = false;
    // Whether routines or delayed calls may still be pending for this component: a pooled
    // object that never started one is put away without searching the engine's lists.
    bool _mayHaveRoutines = false;
    bool _mayHaveInvokes = false;
    bool _noUpdate = false;
    bool _noLateUpdate = false;
    int _updateIndex = -1;      // in the engine's update list, -1 when not in it
    int _lateUpdateIndex = -1;  // in its late-update list
};

}  // namespace eng
