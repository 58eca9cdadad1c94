#pragma once
// Base of everything that lives in a scene, and the weak handle that reads as gone
// the moment its object is destroyed (the memory itself goes at the end of the frame).
#include <memory>

namespace eng {

struct Lifetime {
    bool alive = true;
};

class Object {
public:
    Object() : _life(std::make_shared<Lifetime>()) {}
    virtual ~Object() { _life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment Destroy() was called on it (or on its object).
    bool IsAlive() const { return _alive; }
    std::weak_ptr<Lifetime> WeakLife() const { return _life; }

private:
    friend struct ObjectAccess;
    void MarkDestroyed() {
        _alive = false;
        _life->alive = false;
    }

    std::shared_ptr<Lifetime> _life;
    // The same as `_life->alive`, kept beside the object: the frame's loops ask every
    // object, and the shared flag lies in an allocation of its own.
    bool _alive = true;
};

// A non-owning handle to an Object (or anything derived from it). Get() returns null
// once the object is destroyed, so a handle never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _ptr(p) {
        if (p) _life = static_cast<const Object*>(p)->WeakLife();
    }
    template <class U>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    T* Get() const {
        if (!_ptr) return nullptr;
        auto l = _life.lock();
        return (l && l->alive) ? _ptr : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { _ptr = nullptr; _life.reset(); }

private:
    T* _ptr = nullptr;
    std::weak_ptr<Lifetime> _life;
};

}  // namespace eng
