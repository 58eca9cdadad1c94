#pragma once
// Scenes built by code. A scene definition lists load stages; loading by name runs one
// stage per frame (so progress shows over several frames) and then activates the scene,
// replacing the scenes loaded so far. Objects marked DontDestroyOnLoad survive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    const std::vector<GameObject*>& Roots() const { return _roots; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    std::string _name;
    bool _loaded = false;
    std::vector<GameObject*> _roots;
};

// What a scene's builder fills in: the stages that make its objects, run in order.
struct SceneDefinition {
    std::vector<std::function<void()>> stages;
    void Stage(std::function<void()> fn) { stages.push_back(std::move(fn)); }
};

// Progress of a scene load: 0 to 0.9 while the stages run, then 1 and done once active.
struct AsyncOperation {
    float progress = 0.f;
    bool isDone = false;
    std::string error;  // set when a stage failed; the scene is not activated
};

class SceneManager {
public:
    static void Register(const std::string& name, std::function<void(SceneDefinition&)> define);
    // Starts loading; progress advances one stage per frame in the engine's
    // main-thread phase. Unknown names give an operation that is done with an error.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads and activates at once (tests, the boot scene).
    static bool LoadScene(const std::string& name, std::string* error = nullptr);
    static Scene* ActiveScene();
    static Scene* PersistentScene();
    static void DontDestroyOnLoad(GameObject* object);
    // Why the last scene load failed; empty when it has not (cleared when a load starts).
    static const std::string& LastLoadError();

private:
    friend class Engine;
    friend class GameObject;
    static void AdvanceLoad();  // one stage per frame
    static void Activate(Scene* scene);
    static Scene* CreationScene();
};

}  // namespace eng
