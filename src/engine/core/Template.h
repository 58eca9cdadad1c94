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

class Templates {
public:
    static void Register(Template t);
    static const Template* Find(const std::string& name);
    static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
    static void Clear();
};

}  // namespace eng
