/*
 * Builds object trees from factory functions, given directly or looked up by name in a registry.
 * Dormant building shares one state record with the engine, which is set before the factory runs
 * and cleared however it ends.
 */
#include "engine/core/Template.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/time/EngineInternal.h"

namespace eng {
namespace {
std::map<std::string, Template>& Registry() {
    static std::map<std::string, Template> r;
    return r;
}
}  // namespace

GameObject* Instantiate(const Template& t, GameObject* parent) { return t.build ? t.build(parent) : nullptr; }

GameObject* InstantiateDormant(const Template& t, GameObject* parent) {
    if (!t.build) return nullptr;
    Engine::Impl::DormantBuild& dormant = Engine::Current().Internal().dormant;
    if (dormant.building) return nullptr;  // not from inside another dormant build
    dormant = {true, nullptr, false};
    GameObject* built = nullptr;
    try {
        built = t.build(parent);
    } catch (...) {
        // Left set, the flag would make every later dormant build return null.
        dormant = {};
        throw;
    }
    GameObject* root = dormant.root;
    const bool spoiled = dormant.spoiled;
    // Cleared before the checks and any Destroy, so the dormant state covers the factory call
    // alone.
    dormant = {};
    if (built && built == root && !spoiled) return built;
    // Not wakeable in build order (or not the object the template made first).
    if (root) Destroy(root);
    // The comparison keeps one object from being destroyed twice.
    if (built && built != root) Destroy(built);
    return nullptr;
}

void Templates::Register(Template t) { Registry()[t.name] = std::move(t); }

// The pointer stays valid as other names are added, until Clear; registering the same name again
// overwrites the template behind it.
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
