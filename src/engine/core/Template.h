#pragma once
// Templates (prefabs): named factory functions that build a fresh object tree.
#include <functional>
#include <string>

namespace eng {

class GameObject;

struct Template {
    std::string name;
    std::function<GameObject*(GameObject* parent)> build;
    explicit operator bool() const { return bool(build); }
};

GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);

// Builds the template's object ahead of its first use, dormant: its root is switched off
// from the start, so nothing in it wakes (no Awake, no OnEnable, nothing registered, no
// random number drawn), and the order in which its components were added is kept. Its
// first SetActive(true) wakes it as Instantiate would have made it at that moment: each
// component's Awake and OnEnable in the order the template added them, which is not
// always the order in which a switched-off object that is switched on wakes (an object's
// own components before its children's). Pools make objects dormant while the game
// waits (a pause, a loading screen), so that what a frame of play needs is there and the
// game runs as if it had been made then.
//
// A template that switches its own parts on or off, or enables or disables components,
// while it builds cannot be woken that way: its object is destroyed and null returned,
// and the caller makes it with Instantiate when it is needed.
GameObject* InstantiateDormant(const Template& t, GameObject* parent = nullptr);

class Templates {
public:
    static void Register(Template t);
    static const Template* Find(const std::string& name);
    static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
    static void Clear();
};

}  // namespace eng
