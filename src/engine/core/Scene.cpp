/*
 * Keeps the named scene builders and carries a load from request to activation. A request creates
 * the scene record and collects its stages; each later advance runs one stage, and the last one
 * also swaps the scenes. The engine's internal state holds the single load in progress, the active
 * scene and the scene under construction, so one load must finish or fail before another starts.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Report.h"
#include "engine/time/EngineInternal.h"

namespace eng {
namespace {
std::map<std::string, std::function<void(SceneDefinition&)>>& Registry() {
    static std::map<std::string, std::function<void(SceneDefinition&)>> r;
    return r;
}
Engine::Impl& Impl() { return Engine::Current().Internal(); }
}  // namespace

// Registering a name again replaces its earlier builder.
void SceneManager::Register(const std::string& name, std::function<void(SceneDefinition&)> define) {
    Registry()[name] = std::move(define);
}

Scene* SceneManager::ActiveScene() { return Impl().activeScene; }
Scene* SceneManager::PersistentScene() { return Impl().persistentScene; }
const std::string& SceneManager::LastLoadError() { return Impl().lastLoadError; }

// While a stage runs this is the scene being loaded, not the active one, which keeps the two apart
// until activation.
Scene* SceneManager::CreationScene() {
    auto& impl = Impl();
    return impl.buildScene ? impl.buildScene : impl.activeScene;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->Parent()) object = object->Parent();  // the whole tree goes
    auto& impl = Impl();
    Scene* from = object->_scene;
    if (from == impl.persistentScene) return;
    // Only roots are listed in a scene, so the tree's top leaves the old list before it joins the
    // persistent one; otherwise both scenes would hold it.
    if (from) from->_roots.erase(std::remove(from->_roots.begin(), from->_roots.end(), object), from->_roots.end());
    object->SetSceneRecursive(impl.persistentScene);
    impl.persistentScene->_roots.push_back(object);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto& impl = Impl();
    auto op = std::make_shared<AsyncOperation>();
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        op->isDone = true;
        op->error = "no scene named '" + name + "'";
        impl.lastLoadError = op->error;
        // With rethrowing switched on this throws and the caller gets no operation, but the error
        // text is already stored.
        ReportException("LoadSceneAsync", std::make_exception_ptr(std::runtime_error(op->error)));
        return op;
    }
    // This refusal leaves lastLoadError alone and reports nothing; the running load continues.
    if (impl.loading) {
        op->isDone = true;
        op->error = "a scene is already loading";
        return op;
    }
    impl.lastLoadError.clear();
    auto scene = std::make_unique<Scene>(name);
    impl.loading = std::make_unique<Engine::Impl::Loading>();
    impl.loading->scene = scene.get();
    impl.loading->op = op;
    impl.scenes.push_back(std::move(scene));
    // The builder runs at once but only lists stages; AdvanceLoad runs them.
    it->second(impl.loading->definition);
    return op;
}

bool SceneManager::LoadScene(const std::string& name, std::string* error) {
    auto op = LoadSceneAsync(name);
    while (!op->isDone) AdvanceLoad();
    if (error) *error = op->error;
    return op->error.empty();
}

void SceneManager::AdvanceLoad() {
    auto& impl = Impl();
    if (!impl.loading) return;
    auto& L = *impl.loading;
    const size_t total = L.definition.stages.size();
    if (L.nextStage < total) {
        impl.buildScene = L.scene;
        try {
            // The index moves on before the stage is called, so a stage that throws counts as
            // taken.
            L.definition.stages[L.nextStage++]();
        } catch (const std::exception& e) {
            L.op->error = e.what();
        } catch (...) {
            L.op->error = "unknown failure while loading";
        }
        impl.buildScene = nullptr;
        // With four stages, progress after the second is 0.9 * 2 / 4 = 0.45.
        L.op->progress = 0.9f * float(L.nextStage) / float(total);
        if (!L.op->error.empty()) {
            // The half-built scene is dropped; what was loaded before stays.
            Scene* failed = L.scene;
            // Resetting `loading` destroys what L refers to, so the operation is copied first. The
            // scene itself is owned by impl.scenes and outlives the reset.
            auto op = L.op;
            impl.loading.reset();
            for (GameObject* root : std::vector<GameObject*>(failed->_roots)) Destroy(root);
            op->isDone = true;
            // Whoever asked for the scene reads the reason (the app stops on it in one line).
            impl.lastLoadError = "scene '" + failed->Name() + "': " + op->error;
            return;
        }
        // The last stage falls through and activates in the same call, so three stages take three
        // calls. A definition without stages activates on the first.
        if (L.nextStage < total) return;
    }
    Scene* scene = L.scene;
    auto op = L.op;
    // Cleared before activation, so a load requested while the new objects wake is not refused as
    // a second one.
    impl.loading.reset();
    Activate(scene);
    op->progress = 1.f;
    op->isDone = true;
}

void SceneManager::Activate(Scene* scene) {
    auto& impl = Impl();
    Scene* old = impl.activeScene;
    impl.activeScene = scene;
    // The scenes loaded so far go (their objects are destroyed at the end of the frame).
    for (auto& s : impl.scenes) {
        if (s.get() == scene || s.get() == impl.persistentScene) continue;
        for (GameObject* root : std::vector<GameObject*>(s->_roots)) Destroy(root);
        s->_loaded = false;
    }
    (void)old;
    scene->_loaded = true;
    // Walks a copy because waking objects may add or remove roots; each is checked again since an
    // earlier one may have destroyed or switched it off.
    for (GameObject* root : std::vector<GameObject*>(scene->_roots))
        if (root->IsAlive() && root->ActiveInHierarchy()) root->PropagateActivation(true);
    // Drop scene records that hold nothing any more.
    impl.scenes.erase(std::remove_if(impl.scenes.begin(), impl.scenes.end(),
                                     [&](const std::unique_ptr<Scene>& s) {
                                         // A replaced scene that still lists roots keeps its
                                         // record until a later activation finds it empty.
                                         return s.get() != scene && s.get() != impl.persistentScene && s->_roots.empty();
                                     }),
                      impl.scenes.end());
}

}  // namespace eng
