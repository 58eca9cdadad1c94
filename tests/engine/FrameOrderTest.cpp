// The frame calls every engine system itself, in the order Engine.h writes down: the
// platform's input, sound and drawing, the UI's input, physics, the platform services and
// the components' phases, watched from the outside.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Report.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FrameServices.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/routines/Routine.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace eng {
namespace {

// One log shared by the platform, the components and the hooks, so the order of its entries is the
// order of the calls across all of them.
std::vector<std::string> g_log;

// A window that is not there: it writes into the log when the engine reads its input,
// advances its sound and hands it a frame to draw.
class ProbePlatform : public Platform {
public:
    // Frame counting starts at 1, so entry 0 belongs to the first frame. Frames past the end of
    // the list leave the input untouched.
    std::vector<RawInput> frames;  // input of frame 1, 2, ...
    bool IsHeadless() const override { return false; }
    void PollInput(RawInput& out) override {
        g_log.push_back("input");
        if (size_t(Time::FrameCount()) <= frames.size()) out = frames[size_t(Time::FrameCount()) - 1];
    }
    // The list's size tells a frame with something to show from an empty one.
    void Render(const DrawList& list) override { g_log.push_back(list.Size() > 0 ? "draw ui" : "draw"); }
    bool SaveScreenshot(const std::string&, std::string&) override { return false; }
    void PaceFrame(int) override {}
    AudioDevice& Audio() override { return _audio; }

private:
    class ProbeAudio : public AudioDevice {
    public:
        int RegisterClip(const AudioClipData&) override { return 0; }
        int OpenChannel() override { return 0; }
        void Play(int, int, float, bool) override {}
        void Stop(int) override {}
        void SetVolume(int, float) override {}
        bool IsPlaying(int) const override { return false; }
        void Advance(float) override { g_log.push_back("audio"); }
    } _audio;
};

// Logs one word for each phase it is called in. Start also queues one piece of work of each
// deferred kind, so the log shows whether each runs later in the same frame or in the next.
struct PhaseProbe : Component, IContactListener {
    void Start() override {
        g_log.push_back("start");
        StartCoroutine(Frames());
        StartCoroutine(EndFrames());
        Invoke("call", 0.f, [] { g_log.push_back("invoke"); });
        Tweens::Delay(this, 0.f, [] { g_log.push_back("tween"); });
        MainThread::Post([] { g_log.push_back("main thread"); });
    }
    void Update() override { g_log.push_back("update"); }
    void LateUpdate() override { g_log.push_back("late"); }
    void OnTriggerEnter2D(Collider2D*) override { g_log.push_back("physics"); }
    Routine Frames() {
        co_await NextFrame{};
        g_log.push_back("routine");
    }
    Routine EndFrames() {
        // Waits for the end of the current frame, so this entry comes after drawing in the very
        // frame that started the routine.
        co_await EndOfFrame{};
        g_log.push_back("end of frame");
    }
};

class FrameOrder : public ::testing::Test {
protected:
    // The log, the posted work, the clock and the store outlive a test, so they are reset before
    // the engine is built. The fixed clock and in-memory store keep real time and files out of the
    // result.
    void SetUp() override {
        g_log.clear();
        MainThread::Clear();
        Clock::SetFixed(DateTime::Make(2025, 3, 7, 10, 0, 0), 0);
        Prefs::OpenInMemory();
        engine = std::make_unique<Engine>(&platform);
        AttachPlatformServices(*engine);
    }
    void TearDown() override {
        // The engine goes first, while the platform it was given and the shared services are still
        // there.
        engine.reset();
        MainThread::Clear();
        Clock::UseSystem();
        Log::SetFrameSource({});
        SetErrorReporter({});
    }
    // A hook at the frame's very end sees whether the store has written its changes.
    void WatchFrameEnd() {
        engine->AddHook(FramePhase::FrameEnd,
                        [] { g_log.push_back(Prefs::Store().HasPendingChanges() ? "frame end, unwritten" : "frame end"); });
    }

    // Declared before the engine, so it is destroyed after it.
    ProbePlatform platform;
    std::unique_ptr<Engine> engine;
};

TEST_F(FrameOrder, EverySystemRunsInItsPhase) {
    // A button under the finger's press (frame 2) and release (frame 3), and a probe whose
    // trigger overlaps a moving body from the first step on.
    GameObject* canvas = MakeCanvas("UI");
    // Gives the draw list something to hold, which makes each frame log "draw ui" instead of
    // "draw".
    MakeImage(canvas, "Backdrop", Color(0, 0, 0.2f, 1));
    GameObject* buttonObject = MakeUiObject("Go", canvas);
    Rt(buttonObject)->SetSizeDelta({400, 400});
    auto* button = buttonObject->AddComponent<Button>();
    button->OnClick().AddListener([] { g_log.push_back("ui click"); });
    const Vec2 centre{540, 960};
    platform.frames.resize(3);
    // Press and release fall on the same point in separate frames, so the click is due in the
    // frame of the release.
    platform.frames[1].pointers.push_back({RawPointerEvent::Kind::Down, 0, centre});
    platform.frames[2].pointers.push_back({RawPointerEvent::Kind::Up, 0, centre});

    GameObject* probe = GameObject::Create("Probe");
    probe->AddComponent<BoxCollider2D>(Vec2{1, 1}, true);
    probe->AddComponent<PhaseProbe>();
    GameObject* mover = GameObject::Create("Mover");
    // Slow enough to stay inside the trigger for all three frames: 0.01 units a second is under
    // 0.001 units in total. The enter event therefore comes once, in the first frame.
    mover->AddComponent<Rigidbody2D>()->linearVelocity = {0.01f, 0};
    mover->AddComponent<BoxCollider2D>(Vec2{1, 1});
    WatchFrameEnd();

    engine->Step();
    // An Invoke with no delay fires after Update in the same frame, and work posted in Start still
    // runs before drawing. The routine waiting for NextFrame and the zero-delay tween are absent
    // until the second frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"audio", "input", "start", "physics", "update", "invoke", "late", "main thread",
                                               "draw ui", "end of frame", "frame end"}));
    g_log.clear();
    // Leaves a change waiting between frames. A plain "frame end" below then proves the store
    // wrote it before the watching hook ran.
    Prefs::SetInt("Written", 1);
    ASSERT_TRUE(Prefs::Store().HasPendingChanges());
    engine->Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"audio", "input", "update", "routine", "tween", "late", "draw ui", "frame end"}));
    g_log.clear();
    engine->Step();
    // The click comes after the raw input is read and before Update, so components see its effects
    // in the same frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"audio", "input", "ui click", "update", "late", "draw ui", "frame end"}));
}

TEST_F(FrameOrder, AWindowWithADrawIntervalDrawsThoseFramesAndTheOnesAskedFor) {
    RenderSystem::SetDrawInterval(3);
    std::vector<int64_t> drawn;
    // Drawing comes just before this phase, so a drawn frame has a "draw" entry last; otherwise
    // the last entry is "input". The hook refers to a local vector, so no frame may run once the
    // test body has ended.
    engine->AddHook(FramePhase::EndOfFrame, [&] {
        if (!g_log.empty() && g_log.back().rfind("draw", 0) == 0) drawn.push_back(Time::FrameCount());
        g_log.clear();
    });
    engine->StepFrames(4);
    RenderSystem::RequestBuild();
    engine->StepFrames(3);
    RenderSystem::SetDrawInterval(1);
    // Frame 3 is due by the interval. The request made after frame 4 draws frame 5 without
    // shifting the rhythm, so 6 is still drawn and 7 is not.
    EXPECT_EQ(drawn, (std::vector<int64_t>{3, 5, 6}));
}

TEST_F(FrameOrder, PhysicsStandsStillWhileTimeDoes) {
    GameObject* mover = GameObject::Create("Mover");
    mover->AddComponent<Rigidbody2D>()->linearVelocity = {6, 0};
    // A scale of zero stops movement but not the frame count, which reaches 2 below.
    Time::SetTimeScale(0.f);
    engine->Step();
    EXPECT_FLOAT_EQ(mover->transform().Position().x, 0.f);
    Time::SetTimeScale(1.f);
    engine->Step();
    // One step of 1/60 second at 6 units a second moves the body 0.1, so the halted frame is not
    // made up for.
    EXPECT_FLOAT_EQ(mover->transform().Position().x, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 2);
}

}  // namespace
}  // namespace eng
