#pragma once
// Engine state shared by the core's own translation units. Not for game code.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routines/Routine.h"
#include "engine/time/Engine.h"

namespace eng {

struct ObjectAccess {
    static void Kill(Object* o) { o->MarkDestroyed(); }
};

struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::weak_ptr<Lifetime> ownerLife;
    std::vector<Routine::Handle> stack;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> condition;
    int64_t requestFrame = 0;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

// The one copy of a delayed call's name that its entries point at.
const std::string_view* InvokeName(std::string_view name);

struct InvokeEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::weak_ptr<Lifetime> ownerLife;
    const std::string_view* name = nullptr;  // kept once per name for the whole run
    double due = 0.0;
    double rate = 0.0;
    bool repeating = false;
    bool cancelled = false;
    std::function<void()> call;
};

struct Engine::Impl {
    std::vector<std::unique_ptr<GameObject>> objects;
    uint64_t objectsMade = 0;
    // The enabled components that have their own Update, and those that have their own
    // LateUpdate, each in the order they were enabled (the order of the calls); null where
    // a component left. A component is known to have none once the default was called.
    std::vector<Component*> updating, lateUpdating;
    size_t updatingNulls = 0, lateUpdatingNulls = 0;
    size_t enabledCount = 0;
    std::vector<Component*> pendingStart;
    std::vector<std::unique_ptr<RoutineState>> routines;
    std::vector<RoutineState*> endOfFrame;
    // States of ended routines, kept for the next ones (with the room of their stacks).
    static constexpr size_t kMaxSpareRoutines = 256;
    static constexpr size_t kSparesReserved = 32;    // made with the engine
    static constexpr size_t kRoutineDepthRoom = 4;   // routines awaiting routines
    std::vector<std::unique_ptr<RoutineState>> spareRoutines;
    std::vector<InvokeEntry> invokes;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    // Scratch of the destroy phase, kept between frames so that destroying allocates nothing.
    std::vector<GameObject*> destroyBatch, destroySubtree, destroyStack;
    std::vector<Component*> componentDestroyBatch;
    bool destroying = false;
    uint64_t nextId = 1;
    // A dormant object being built (eng::InstantiateDormant): building is true, root the
    // first object made, spoiled once something in it was switched on or off.
    struct DormantBuild {
        bool building = false;
        GameObject* root = nullptr;
        bool spoiled = false;
    } dormant;

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* persistentScene = nullptr;
    Scene* buildScene = nullptr;
    struct Loading {
        Scene* scene = nullptr;
        SceneDefinition definition;
        size_t nextStage = 0;
        std::shared_ptr<AsyncOperation> op;
        bool started = false;
    };
    std::unique_ptr<Loading> loading;
    std::string lastLoadError;

    void RemoveFromEnabled(Component* c);
    void AddToEnabled(Component* c);
    // Takes a component found to have no Update (LateUpdate) of its own out of that list.
    void DropFromUpdating(Component* c);
    void DropFromLateUpdating(Component* c);
    // Closes the gaps of the two lists once they are mostly gaps.
    void CompactCallLists();
    void StepRoutine(RoutineState* s);
    void StopRoutine(RoutineState* s);
    void StopRoutinesOf(Component* c);
    void CancelInvokesOf(Component* c);
    // Drops the states of ended routines; with keepSpares, keeps some for the next
    // routines (only once a frame's routine phases are over, so that no list of this
    // frame still names a state that a new routine takes).
    void CompactRoutines(bool keepSpares = false);
    void DestroyNow(GameObject* o);
};

}  // namespace eng
