#include "engine/time/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/core/Report.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/EngineInternal.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(Platform* platform) : _impl(std::make_unique<Impl>()), _platform(platform) {
    if (g_current) throw std::logic_error("only one engine may run at a time");
    g_current = this;
    // Room for a busy run's routines and delayed calls from the start, so that these lists
    // do not grow, one new highest count after another, in the middle of a run.
    _impl->spareRoutines.reserve(Impl::kMaxSpareRoutines);
    for (size_t i = 0; i < Impl::kSparesReserved; ++i) {
        _impl->spareRoutines.push_back(std::make_unique<RoutineState>());
        _impl->spareRoutines.back()->stack.reserve(Impl::kRoutineDepthRoom);
    }
    _impl->updating.reserve(kCallListRoom);
    _impl->lateUpdating.reserve(kCallListRoom);
    _impl->pendingStart.reserve(kFrameListRoom);
    _laterStarts.reserve(kFrameListRoom);
    _impl->routines.reserve(kFrameListRoom);
    _impl->endOfFrame.reserve(kFrameListRoom);
    _endOfFrameQueue.reserve(kFrameListRoom);
    _impl->invokes.reserve(kFrameListRoom);
    _dueInvokes.reserve(kFrameListRoom);
    _dueInvokeIds.reserve(kFrameListRoom);
    if (!_platform) {
        _ownedPlatform = CreateHeadlessPlatform();
        _platform = _ownedPlatform.get();
    }
    Time::_delta = Time::_unscaledDelta = 0.0;
    Time::_time = Time::_unscaledTime = 0.0;
    Time::_frameCount = 0;
    Time::_timeScale = 1.f;
    Runtime::ResetFrameSystems();
    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent->_loaded = true;
    auto untitled = std::make_unique<Scene>("Untitled");
    untitled->_loaded = true;
    _impl->persistentScene = persistent.get();
    _impl->activeScene = untitled.get();
    _impl->scenes.push_back(std::move(persistent));
    _impl->scenes.push_back(std::move(untitled));
}

Engine::~Engine() {
    // Everything leaves the way it would in a game: disabled, then destroyed, so that
    // listeners on static buses unsubscribe.
    _impl->loading.reset();
    for (auto& scene : _impl->scenes)
        for (GameObject* root : std::vector<GameObject*>(scene->_roots)) Destroy(root);
    for (int guard = 0; guard < 8 && (!_impl->destroyQueue.empty() || !_impl->componentDestroyQueue.empty()); ++guard) {
        try {
            std::vector<GameObject*> queue;
            queue.swap(_impl->destroyQueue);
            for (GameObject* o : queue) _impl->DestroyNow(o);
        } catch (...) {
        }
    }
    for (auto& s : _impl->routines) _impl->StopRoutine(s.get());
    _impl->routines.clear();
    _impl->endOfFrame.clear();
    _impl->invokes.clear();
    Runtime::ResetFrameSystems();
    Time::_timeScale = 1.f;
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

int Engine::AddHook(FramePhase phase, std::function<void()> fn) {
    int id = _nextHookId++;
    _hooks.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(fn)}));
    return id;
}

void Engine::RunHooks(FramePhase phase) {
    for (size_t i = 0; i < _hooks.size(); ++i)
        if (Hook* hook = _hooks[i].get(); hook->phase == phase) hook->fn();
}

size_t Engine::ObjectCount() const { return _impl->objects.size(); }
uint64_t Engine::ObjectsMade() const { return _impl->objectsMade; }
size_t Engine::EnabledComponentCount() const { return _impl->enabledCount; }

bool Engine::StepUntil(const std::function<bool()>& condition, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    return condition();
}

namespace {
// The update and late-update lists hold a component at the index it keeps (-1: not held).
void AddToList(std::vector<Component*>& list, Component* c, int& index) {
    index = int(list.size());
    list.push_back(c);
}

void RemoveFromList(std::vector<Component*>& list, size_t& nulls, Component* c, int& index) {
    if (index >= 0 && size_t(index) < list.size() && list[size_t(index)] == c) {
        list[size_t(index)] = nullptr;
        ++nulls;
    }
    index = -1;
}

template <class IndexOf>
void CompactList(std::vector<Component*>& list, size_t& nulls, IndexOf indexOf) {
    if (nulls <= 64 || nulls * 2 <= list.size()) return;
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r)
        if (Component* c = list[r]) {
            indexOf(c) = int(w);
            list[w++] = c;
        }
    list.resize(w);
    nulls = 0;
}
}  // namespace

void Engine::Impl::AddToEnabled(Component* c) {
    ++enabledCount;
    // A component whose default Update (LateUpdate) already ran has none to call.
    if (!c->_noUpdate) AddToList(updating, c, c->_updateIndex);
    if (!c->_noLateUpdate) AddToList(lateUpdating, c, c->_lateUpdateIndex);
}

void Engine::Impl::RemoveFromEnabled(Component* c) {
    --enabledCount;
    RemoveFromList(updating, updatingNulls, c, c->_updateIndex);
    RemoveFromList(lateUpdating, lateUpdatingNulls, c, c->_lateUpdateIndex);
}

void Engine::Impl::DropFromUpdating(Component* c) { RemoveFromList(updating, updatingNulls, c, c->_updateIndex); }

void Engine::Impl::DropFromLateUpdating(Component* c) { RemoveFromList(lateUpdating, lateUpdatingNulls, c, c->_lateUpdateIndex); }

void Engine::Impl::CompactCallLists() {
    CompactList(updating, updatingNulls, [](Component* c) -> int& { return c->_updateIndex; });
    CompactList(lateUpdating, lateUpdatingNulls, [](Component* c) -> int& { return c->_lateUpdateIndex; });
}

namespace {
template <class Fn>
void Guard(const char* where, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        ReportException(where, std::current_exception());
    }
}

// A delayed call runs while its owner does; a delayed destroy (no owner) while its object
// is there.
bool OwnerRuns(Component* owner, const std::weak_ptr<Lifetime>& life) {
    auto l = life.lock();
    if (!l || !l->alive) return false;
    return !owner || (owner->gameObject() && owner->gameObject()->ActiveInHierarchy());
}
}  // namespace

void Engine::Step() {
    Impl& impl = *_impl;

    // 1 time
    _phase = FramePhase::Time;
    ++Time::_frameCount;
    Time::_unscaledDelta = _frameStep;
    Time::_delta = _frameStep * double(Time::_timeScale);
    Time::_time += Time::_delta;
    Time::_unscaledTime += Time::_unscaledDelta;
    if (_platformServices) Clock::Advance(_frameStep);
    // The device's clock follows the frames' unscaled time: a clip ends after its length
    // whatever the time scale, in the window and headless alike.
    _platform->Audio().Advance(Time::UnscaledDeltaTime());
    RunHooks(FramePhase::Time);

    // 2 input
    _phase = FramePhase::Input;
    RawInput& raw = _raw;
    raw.pointers.clear();
    raw.text.clear();
    raw.backPressed = raw.quitRequested = raw.backspacePressed = raw.returnPressed = false;
    _platform->PollInput(raw);
    RunHooks(FramePhase::Input);  // replay scripts add their events through Input here
    Input::BeginFrame(raw);
    if (raw.quitRequested) _quitRequested = true;

    // 3 Start
    _phase = FramePhase::Start;
    {
        std::vector<Component*>& later = _laterStarts;
        later.clear();
        for (size_t i = 0; i < impl.pendingStart.size(); ++i) {
            Component* c = impl.pendingStart[i];
            if (!c->IsAlive() || c->_started) continue;
            if (!c->IsActiveAndEnabled()) {
                later.push_back(c);
                continue;
            }
            c->_started = true;
            Guard("Start", [&] { c->Start(); });
        }
        impl.pendingStart.swap(later);
    }
    RunHooks(FramePhase::Start);

    // 4 UI input
    _phase = FramePhase::UiInput;
    EventSystem::ProcessFrame();
    RunHooks(FramePhase::UiInput);

    // 5 physics
    _phase = FramePhase::Physics;
    if (Time::_delta > 0.0) {
        Physics2D::Step(Time::DeltaTime());
        RunHooks(FramePhase::Physics);
    }

    // 6 Update
    _phase = FramePhase::Update;
    // Components enabled during the phase join the list's end, and are called in it once
    // they have started.
    for (size_t i = 0; i < impl.updating.size(); ++i) {
        Component* c = impl.updating[i];
        if (!c || !c->_started || c->_noUpdate || !c->IsAlive()) continue;
        Guard("Update", [&] { c->Update(); });
        if (c->_noUpdate) impl.DropFromUpdating(c);
    }
    RunHooks(FramePhase::Update);

    // 7 routines
    _phase = FramePhase::Routines;
    {
        const int64_t frame = Time::_frameCount;
        const size_t count = impl.routines.size();
        for (size_t i = 0; i < count; ++i) {
            RoutineState* s = impl.routines[i].get();
            if (s->done || s->running) continue;
            if (!OwnerRuns(s->owner, s->ownerLife)) {
                impl.StopRoutine(s);
                continue;
            }
            if (s->requestFrame >= frame) continue;  // never resumes in the frame it asked
            bool ready = false;
            switch (s->wait) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::Seconds: ready = Time::_time + 1e-9 >= s->until; break;
                case WaitKind::SecondsRealtime: ready = Time::_unscaledTime + 1e-9 >= s->until; break;
                case WaitKind::Until: {
                    bool holds = false;
                    Guard("WaitUntil", [&] { holds = !s->condition || s->condition(); });
                    ready = holds;
                    break;
                }
                default: break;
            }
            if (ready) impl.StepRoutine(s);
        }
    }
    RunHooks(FramePhase::Routines);

    // 8 named delayed calls
    _phase = FramePhase::Invokes;
    {
        std::vector<size_t>& due = _dueInvokes;
        due.clear();
        const size_t count = impl.invokes.size();
        for (size_t i = 0; i < count; ++i) {
            const InvokeEntry& e = impl.invokes[i];
            if (!e.cancelled && e.due <= Time::_time + 1e-9) due.push_back(i);
        }
        // Earliest first, in the order they were asked for when due together (a sort that
        // keeps ties by index, and needs no buffer as a stable sort would).
        std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
            const double da = impl.invokes[a].due, db = impl.invokes[b].due;
            return da != db ? da < db : a < b;
        });
        std::vector<uint64_t>& ids = _dueInvokeIds;
        ids.clear();
        for (size_t i : due) ids.push_back(impl.invokes[i].id);
        for (size_t n = 0; n < ids.size(); ++n) {
            // Calls only add to the list within the phase, so a call is where it was found
            // unless the list was cleared.
            const uint64_t id = ids[n];
            auto it = due[n] < impl.invokes.size() && impl.invokes[due[n]].id == id
                          ? impl.invokes.begin() + std::ptrdiff_t(due[n])
                          : std::find_if(impl.invokes.begin(), impl.invokes.end(), [id](const InvokeEntry& e) { return e.id == id; });
            if (it == impl.invokes.end() || it->cancelled) continue;
            if (!OwnerRuns(it->owner, it->ownerLife)) {
                it->cancelled = true;
                continue;
            }
            // A call may add delayed calls (the list moves), so it runs from a copy; a call
            // that runs once gives its own up.
            std::function<void()> call = it->repeating ? it->call : std::move(it->call);
            if (it->repeating) {
                it->due += std::max(it->rate, 1e-4);
            } else {
                it->cancelled = true;
            }
            Guard("Invoke", [&] { call(); });
        }
        impl.invokes.erase(std::remove_if(impl.invokes.begin(), impl.invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                           impl.invokes.end());
    }
    RunHooks(FramePhase::Invokes);

    // 9 tweens
    _phase = FramePhase::Tweens;
    Tweens::Update(Time::_delta, Time::_unscaledDelta, Time::_frameCount);
    RunHooks(FramePhase::Tweens);

    // 10 LateUpdate
    _phase = FramePhase::LateUpdate;
    for (size_t i = 0; i < impl.lateUpdating.size(); ++i) {
        Component* c = impl.lateUpdating[i];
        if (!c || !c->_started || c->_noLateUpdate || !c->IsAlive()) continue;
        Guard("LateUpdate", [&] { c->LateUpdate(); });
        if (c->_noLateUpdate) impl.DropFromLateUpdating(c);
    }
    RunHooks(FramePhase::LateUpdate);

    // 11 main-thread queue and scene loading
    _phase = FramePhase::MainThread;
    if (_platformServices) {
        try {
            MainThread::Drain();
        } catch (...) {
            ReportException("MainThread", std::current_exception());
        }
    }
    RunHooks(FramePhase::MainThread);
    SceneManager::AdvanceLoad();

    // 12 render
    _phase = FramePhase::Render;
    _drawList.Clear();
    const bool draws = RenderSystem::RenderPhase(*this);
    RunHooks(FramePhase::Render);
    if (draws) _platform->Render(_drawList);

    // 13 end of frame
    _phase = FramePhase::EndOfFrame;
    {
        // Swapped with a kept list, so that both keep their room from frame to frame.
        std::vector<RoutineState*>& queue = _endOfFrameQueue;
        queue.clear();
        queue.swap(impl.endOfFrame);
        for (RoutineState* s : queue) {
            if (s->done || s->wait != WaitKind::EndOfFrame) continue;
            if (!OwnerRuns(s->owner, s->ownerLife)) {
                impl.StopRoutine(s);
                continue;
            }
            impl.StepRoutine(s);
        }
        queue.clear();
    }
    RunHooks(FramePhase::EndOfFrame);

    // 14 deferred destruction
    _phase = FramePhase::Destroy;
    for (int guard = 0; guard < 16 && (!impl.destroyQueue.empty() || !impl.componentDestroyQueue.empty()); ++guard) {
        std::vector<Component*>& comps = impl.componentDestroyBatch;
        comps.clear();
        comps.swap(impl.componentDestroyQueue);
        for (Component* c : comps) {
            GameObject* o = c->gameObject();
            if (o->_destroyQueued) continue;  // goes with its object
            if (c->_isEnabledInEngine) c->DoDisable();
            if (c->_awoken) Guard("OnDestroy", [&] { c->OnDestroy(); });
            auto& list = o->_components;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
        }
        std::vector<GameObject*>& queue = impl.destroyBatch;
        queue.clear();
        queue.swap(impl.destroyQueue);
        for (GameObject* o : queue) impl.DestroyNow(o);
    }
    impl.CompactCallLists();
    impl.CompactRoutines(/*keepSpares=*/true);

    // 15 frame end
    _phase = FramePhase::FrameEnd;
    if (_platformServices) Prefs::Commit();
    RunHooks(FramePhase::FrameEnd);
}

void Engine::Impl::DestroyNow(GameObject* root) {
    // Collect the subtree, disable it, destroy its components, then free it.
    // The kept scratch lists, unless a destruction runs inside another.
    std::vector<GameObject*> ownAll, ownStack;
    const bool nested = destroying;
    std::vector<GameObject*>& all = nested ? ownAll : destroySubtree;
    std::vector<GameObject*>& stack = nested ? ownStack : destroyStack;
    destroying = true;
    struct Done {
        bool& flag;
        bool nested;
        ~Done() {
            if (!nested) flag = false;
        }
    } done{destroying, nested};
    all.clear();
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        all.push_back(o);
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* o : all)
        if (o->TouchesUi()) {
            Transform::NoteUiChange();  // what the UI pass recorded may point into the subtree
            break;
        }
    for (GameObject* o : all)
        for (auto& c : o->_components)
            if (c && c->_isEnabledInEngine) c->DoDisable();
    for (GameObject* o : all)
        for (auto& c : o->_components)
            if (c && c->_awoken && !c->_destroyed) {
                c->_destroyed = true;
                Guard("OnDestroy", [&] { c->OnDestroy(); });
            }
    for (GameObject* o : all)
        for (auto& c : o->_components) {
            if (!c) continue;
            StopRoutinesOf(c.get());
            CancelInvokesOf(c.get());
            auto& ps = pendingStart;
            ps.erase(std::remove(ps.begin(), ps.end(), c.get()), ps.end());
        }
    if (root->_parent) {
        auto& siblings = root->_parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
    } else if (root->_scene) {
        auto& roots = root->_scene->_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
    // Routines of these components may still sit in the end-of-frame queue: they are done now.
    CompactRoutines();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* o = *it;
        size_t idx = o->_engineIndex;
        if (idx < objects.size() && objects[idx].get() == o) {
            std::unique_ptr<GameObject> doomed = std::move(objects[idx]);
            if (idx != objects.size() - 1) {
                objects[idx] = std::move(objects.back());
                objects[idx]->_engineIndex = idx;
            }
            objects.pop_back();
            doomed->_children.clear();
        }
    }
}

}  // namespace eng
