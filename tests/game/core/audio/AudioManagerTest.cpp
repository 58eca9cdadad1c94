// The sound manager: one start per frame in request order, the growing pool, volumes from
// the settings, music per game phase and the sounds of the bus events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Engine.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/events/EventManager.h"
#include "support/BroadcastState.h"

using namespace Korvane;

namespace {

// Two values are stored for each sample step, so 2 s at a rate of 1000 gives 2000 * 2 = 4000
// zeros. The low rate keeps the clips small.
eng::AudioClipData Silence(std::string name, float seconds) {
    eng::AudioClipData d;
    d.name = std::move(name);
    d.sampleRate = 1000;
    d.samples.assign(size_t(seconds * 1000.f) * 2, 0);
    return d;
}

// Gives each test preferences held in memory, a fresh clip registry and a sound table, but no
// manager: a test calls MakeManager itself, after storing any volumes it needs.
struct AudioManagerTest : ::testing::Test {
    void SetUp() override {
        eng::Prefs::OpenInMemory();
        eng::AudioClips::Clear();
        // Every sound gets a clip of its own name, 2 s long, so that overlaps are easy to make.
        auto db = std::make_shared<AudioDatabase>();
        for (const auto& entry : EnumEntries<AudioName>()) {
            if (entry.Value == AudioName::SFX_Error) continue;  // left out of the table on purpose
            const bool music = entry.Name.starts_with("Music_");
            // The last value is the loop flag, so music loops and effects end after their 2 s.
            db->AudioDatas.push_back({entry.Value, music ? AudioType::Music : AudioType::SFX,
                                      eng::AudioClips::Register(Silence(std::string(entry.Name), 2.f)), music});
        }
        database = db;
    }
    // The manager goes first and a frame is stepped to complete its destruction, so that no source
    // is still playing when the clips are cleared.
    void TearDown() override {
        eng::Destroy(managerObject);
        engine.Step();
        eng::AudioClips::Clear();
    }

    // The table is handed over after the component is added, so a test must not raise sounds
    // before this returns. The object is kept in managerObject for TearDown.
    AudioManager* MakeManager() {
        managerObject = eng::GameObject::Create("AudioManager");
        auto* m = managerObject->AddComponent<AudioManager>();
        m->SetAudioDatabase(database);
        return m;
    }

    // The clip names of the sources that are playing, in pool order.
    static std::vector<std::string> Playing(const AudioManager& m) {
        std::vector<std::string> names;
        for (auto* s : m.AudioSources())
            if (s->IsPlaying()) names.push_back(s->Clip()->Name());
        return names;
    }

    eng::Engine engine;
    std::shared_ptr<const AudioDatabase> database;
    eng::GameObject* managerObject = nullptr;
};

using Names = std::vector<std::string>;

// Makes its requests from inside a frame (its first Update), as the game's callers do.
struct Burst : eng::Component {
    std::vector<AudioName> sounds;
    explicit Burst(std::vector<AudioName> s) : sounds(std::move(s)) {}
    void Update() override {
        for (AudioName n : sounds) AudioManager::Instance()->PlaySound(n);
        // Emptied after the first Update, so later frames add no requests and only the manager's
        // queue is at work.
        sounds.clear();
    }
};

// Three requests arrive in one frame. The first starts at once and the others wait, one for each
// following frame, so the playing list grows 1, 2, 3 while the 2 s clips overlap.
TEST_F(AudioManagerTest, ABurstStartsOneSoundPerFrameInRequestOrder) {
    AudioManager* m = MakeManager();
    auto* burst = eng::GameObject::Create("burst");
    burst->AddComponent<Burst>(std::vector{AudioName::SFX_Button, AudioName::SFX_Successful, AudioName::SFX_Destroy});
    engine.Step();
    EXPECT_EQ(Playing(*m), (Names{"SFX_Button"})) << "one start in the frame of the requests, none at its end";
    engine.Step();
    EXPECT_EQ(Playing(*m), (Names{"SFX_Button", "SFX_Successful"}));
    engine.Step();
    EXPECT_EQ(Playing(*m), (Names{"SFX_Button", "SFX_Successful", "SFX_Destroy"}));
    EXPECT_EQ(m->PendingRequests(), 0u);

    // Once the queue is idle, a request starts in its own frame again.
    engine.StepFrames(2);
    m->PlaySound(AudioName::SFX_UI_Appear_3);
    // The three earlier clips are still running, so the new sound makes four without a step in
    // between.
    EXPECT_EQ(Playing(*m).size(), 4u);
    eng::Destroy(burst);
}

// The same limit must hold for sounds that come from bus events: three collected items give three
// sounds, one more in each frame, and none is merged or dropped.
TEST_F(AudioManagerTest, PickupsCollectedInOneFrameSoundInSuccessiveFrames) {
    AudioManager* m = MakeManager();
    struct Pickups : eng::Component {
        void Update() override {
            if (done) return;
            done = true;
            for (int i = 0; i < 3; ++i) {
                ItemCollectRequest r;
                EventManager::OnItemCollectedEvent(r);
            }
        }
        // Update runs every frame, so the flag keeps the three events to the first one.
        bool done = false;
    };
    auto* pickups = eng::GameObject::Create("pickups");
    pickups->AddComponent<Pickups>();
    for (size_t frame = 1; frame <= 3; ++frame) {
        engine.Step();
        EXPECT_EQ(Playing(*m).size(), frame);
    }
    eng::Destroy(pickups);
}

// The pool starts with ten sources whose names count from 1, so index 0 is AudioSource_1. A new
// source is made only when every existing one is busy.
TEST_F(AudioManagerTest, TheEleventhOverlappingSoundGrowsThePoolToEleven) {
    AudioManager* m = MakeManager();
    ASSERT_EQ(m->AudioSources().size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m->AudioSources()[size_t(i)]->gameObject()->Name(), "AudioSource_" + std::to_string(i + 1));
    EXPECT_EQ(managerObject->Find("AudioSource_10"), m->AudioSources()[9]->gameObject());

    // The first request starts at once and the ten steps below start one each: 1 + 10 = 11
    // overlapping sounds, one more than the pool holds.
    for (int i = 0; i < 11; ++i) m->PlaySound(AudioName::SFX_Button);
    engine.StepFrames(10);
    ASSERT_EQ(m->AudioSources().size(), 11u);
    EXPECT_EQ(m->AudioSources()[10]->gameObject()->Name(), "AudioSource_11");
    EXPECT_EQ(Playing(*m).size(), 11u);

    // Sources that finished are used again; the pool does not grow further.
    engine.StepFrames(150);
    m->PlaySound(AudioName::SFX_Button);
    EXPECT_EQ(m->AudioSources().size(), 11u);
    EXPECT_TRUE(m->AudioSources()[0]->IsPlaying());
}

TEST_F(AudioManagerTest, VolumesFollowTheSettings) {
    eng::Prefs::SetFloat("SFX_Volume", 0.2f);
    eng::Prefs::SetFloat("Music_Volume", 0.8f);
    AudioManager* m = MakeManager();
    GameStateData menu;
    menu.GameState = GameState::MainMenu;
    EventManager::OnGameStateChangedEvent(menu);
    // The music used up this frame's start. Without the step the button sound would wait in the
    // queue, and source 1 would not be the one playing it below.
    engine.Step();
    m->PlaySound(AudioName::SFX_Button);
    eng::AudioSource* music = m->AudioSources()[0];
    eng::AudioSource* button = m->AudioSources()[1];
    ASSERT_EQ(music->Clip()->Name(), "Music_MainMenu_1");
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(button->Volume(), 0.2f);

    // The music slider changes the running music at once; the effects slider only later sounds.
    eng::Prefs::SetFloat("Music_Volume", 0.3f);
    // The event names only the kind of volume, not its value, so the new setting must be stored
    // before the event is raised.
    EventManager::OnAudioVolumeChangedEvent(AudioType::Music);
    eng::Prefs::SetFloat("SFX_Volume", 0.9f);
    EventManager::OnAudioVolumeChangedEvent(AudioType::SFX);
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
    // The button sound keeps the 0.2 it started with, while the next effect starts on the third
    // source with the new 0.9.
    EXPECT_FLOAT_EQ(button->Volume(), 0.2f);
    engine.Step();
    m->PlaySound(AudioName::SFX_Successful);
    EXPECT_FLOAT_EQ(m->AudioSources()[2]->Volume(), 0.9f);
}

// Neither volume has been stored, since SetUp opened fresh preferences, so both getters fall back
// to their default.
TEST_F(AudioManagerTest, DefaultVolumesAreHalf) {
    AudioManager* m = MakeManager();
    EXPECT_FLOAT_EQ(m->SfxVolume(), 0.5f);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.5f);
}

// The steps between the broadcasts let each music start in its own frame, so the checks right
// after a broadcast see the change without waiting for the queue.
TEST_F(AudioManagerTest, EachPhaseStopsTheLoopsAndStartsItsMusic) {
    AudioManager* m = MakeManager();
    auto broadcast = [](GameState state) { Testing::BroadcastState(state); };
    broadcast(GameState::MainMenu);
    engine.Step();
    EXPECT_EQ(Playing(*m), (Names{"Music_MainMenu_1"}));

    broadcast(GameState::StartMessage);
    EXPECT_EQ(Playing(*m), (Names{"Music_GamePlay_1"})) << "the menu music stops";
    // The list of looping sources must lose the stopped menu music. If it kept old entries, it
    // would hold two here and grow with each restart below.
    ASSERT_EQ(m->LoopableAudioSources().size(), 1u);
    engine.Step();

    broadcast(GameState::Start);  // other phases leave the music alone
    broadcast(GameState::Summary);
    EXPECT_EQ(Playing(*m), (Names{"Music_GamePlay_1"}));

    broadcast(GameState::StartMessage);  // a restart: the gameplay music starts again
    EXPECT_EQ(Playing(*m), (Names{"Music_GamePlay_1"}));
    EXPECT_EQ(m->LoopableAudioSources().size(), 1u);
    engine.Step();

    broadcast(GameState::MainMenu);
    EXPECT_EQ(Playing(*m), (Names{"Music_MainMenu_1"}));
}

TEST_F(AudioManagerTest, BusEventsPlayTheirSounds) {
    // The lambdas capture nothing, so they convert to the plain function pointer and every row can
    // raise its own event.
    struct Case {
        const char* event;
        void (*raise)();
        const char* sound;  // null: nothing plays
    };
    const Case cases[] = {
        {"buy", [] { ItemWithAmount items[] = {{ItemName::Gold, 100}}; EventManager::OnPlayerBuyItemEvent(items); },
         "SFX_Successful"},
        {"upgrade", [] { UpgradedAbility u; EventManager::OnAbilityUpgradedEvent(u); }, "SFX_Successful"},
        {"gold", [] { ItemCollectRequest r; r.ItemName = ItemName::Gold; EventManager::OnItemCollectedEvent(r); },
         "SFX_Collect_Gold"},
        {"experience", [] { ItemCollectRequest r; r.ItemName = ItemName::Experince; EventManager::OnItemCollectedEvent(r); },
         "SFX_Collect_Gold"},
        {"multi plasma", [] { EventManager::OnAbilityUsedEvent(AbilityName::MultiPlasma); }, "SFX_Ability_MultiPlasma"},
        {"plasma", [] { EventManager::OnAbilityUsedEvent(AbilityName::Plasma); }, nullptr},
        {"laser", [] { EventManager::OnAbilityUsedEvent(AbilityName::Laser); }, nullptr},
        {"hit", [] { EventManager::OnPlayerTakeHitEvent(); }, "SFX_Player_TakeHit"},
    };
    // Each case gets a new manager with an empty queue, and the check follows without a step, so
    // the sound must start during the event itself.
    for (const Case& c : cases) {
        AudioManager* m = MakeManager();
        c.raise();
        EXPECT_EQ(Playing(*m), c.sound ? Names{c.sound} : Names{}) << c.event;
        eng::Destroy(managerObject);
        // The old manager must be gone before the next is made. Otherwise the new one would be a
        // second manager and destroy itself.
        engine.Step();
    }
    // The last manager was already destroyed in the loop, so TearDown must not be left with a
    // pointer to it.
    managerObject = nullptr;
}

// A request with no row still takes the current frame's turn: nothing plays at first, and the
// button sound behind it starts in the next frame. The failed request must leave the queue, or
// everything after it would be stuck.
TEST_F(AudioManagerTest, ASoundWithoutARowPlaysNothingAndHoldsUpNothing) {
    AudioManager* m = MakeManager();
    m->PlaySound(AudioName::SFX_Error);
    m->PlaySound(AudioName::SFX_Button);
    EXPECT_TRUE(Playing(*m).empty());
    engine.Step();
    EXPECT_EQ(Playing(*m), (Names{"SFX_Button"}));
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItsOwnObject) {
    AudioManager* first = MakeManager();
    eng::GameObject* other = eng::GameObject::Create("AudioManager2");
    other->AddComponent<AudioManager>();
    // The second object is dead as soon as the component is added, before any frame runs, and the
    // shared instance still points to the first.
    EXPECT_FALSE(other->IsAlive());
    EXPECT_EQ(AudioManager::Instance(), first);
    EventManager::OnPlayerTakeHitEvent();  // only the first one answers
    engine.Step();
    EXPECT_EQ(Playing(*first).size(), 1u);
}

}  // namespace
