#pragma once
// The singleton rule of the game's managers: the first instance registers itself; a later
// one destroys its own scene object. A destroyed instance counts as none.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

template <class T>
class Singleton {
public:
    static T* Instance() { return _instance.Get(); }

protected:
    // Returns true when `self` is (now) the registered instance; otherwise destroys the
    // object `self` sits on (when destroyObject) and returns false.
    static bool ClaimInstance(T* self, bool destroyObject = true) {
        T* current = _instance.Get();
        if (!current) {
            _instance = Ref<T>(self);
            return true;
        }
        if (current == self) return true;
        if (destroyObject) Destroy(static_cast<Component*>(self)->gameObject());
        return false;
    }
    static void ReleaseInstance(T* self) {
        if (_instance.Get() == self) _instance.Reset();
    }

private:
    static inline Ref<T> _instance;
};

}  // namespace eng
