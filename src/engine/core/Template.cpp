#include "engine/core/Template.h"

#include <map>

#include "engine/core/GameObject.h"

namespace eng {
namespace {
std::map<std::string, Template>& Registry() {
    static std::map<std::string, Template> r;
    return r;
}
}  // namespace

GameObject* Instantiate(const Template& t, GameObject* parent) { return t.build ? t.build(parent) : nullptr; }

void Templates::Register(Template t) { Registry()[t.name] = std::move(t); }

const Template* Templates::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
    const Template* t = Find(name);
    return t ? eng::Instantiate(*t, parent) : nullptr;
}

void Templates::Clear() { Registry().clear(); }

}  // namespace eng
