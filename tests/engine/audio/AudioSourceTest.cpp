// Audio sources over the headless device: clips end after their length in real time,
// loops run until stopped, and a source goes quiet with its object.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

using namespace eng;

namespace {

// The samples are interleaved stereo, so the frame count is doubled: 0.1 s at 1000 frames per
// second gives 100 frames and 200 values. Zeros will do because the tests look at length and
// playing state, not at sound.
AudioClipData Tone(const char* name, float seconds) {
    AudioClipData d;
    d.name = name;
    d.sampleRate = 1000;
    d.samples.assign(size_t(seconds * 1000.f) * 2, 0);
    return d;
}

struct AudioSourceTest : ::testing::Test {
    void SetUp() override {
        // The clip registry is static and outlives the fixture, so it is emptied before and after
        // each test. Otherwise a clip left by one test could be found by the next.
        AudioClips::Clear();
        beep = AudioClips::Register(Tone("beep", 0.1f));  // 6 frames at 60 per second
    }
    void TearDown() override { AudioClips::Clear(); }
    Engine engine;
    const AudioClip* beep = nullptr;
};

TEST_F(AudioSourceTest, ClipsAreFoundByNameWithTheirLength) {
    EXPECT_EQ(AudioClips::Find("beep"), beep);
    EXPECT_EQ(beep->Name(), "beep");
    EXPECT_FLOAT_EQ(beep->Length(), 0.1f);
    EXPECT_EQ(AudioClips::Find("missing"), nullptr);
}

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInRealTimeEvenWhilePaused) {
    auto* src = GameObject::Create("s")->AddComponent<AudioSource>();
    src->SetClip(beep);
    Time::SetTimeScale(0.f);
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    // Five frames are about 0.083 s, short of the 0.1 s clip, and two more make about 0.117 s.
    // Checking on either side of frame 6 avoids depending on rounding at the exact end.
    engine.StepFrames(5);
    EXPECT_TRUE(src->IsPlaying());
    engine.StepFrames(2);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndDeactivationSilencesIt) {
    auto* obj = GameObject::Create("s");
    auto* src = obj->AddComponent<AudioSource>();
    src->SetClip(beep);
    src->SetLoop(true);
    src->Play();
    // Sixty frames are one second, ten lengths of the clip, so a source that ignored the loop flag
    // would have gone quiet long before.
    engine.StepFrames(60);
    EXPECT_TRUE(src->IsPlaying());
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());

    src->Play();
    obj->SetActive(false);
    EXPECT_FALSE(src->IsPlaying());
    src->Play();
    EXPECT_FALSE(src->IsPlaying()) << "an inactive source plays nothing";
}

TEST_F(AudioSourceTest, PlayOnAwakeAndMissingClip) {
    auto* withClip = GameObject::Create("a")->AddComponent<AudioSource>(beep, true);
    EXPECT_TRUE(withClip->IsPlaying());
    auto* quiet = GameObject::Create("b")->AddComponent<AudioSource>(beep, false);
    EXPECT_FALSE(quiet->IsPlaying());
    auto* none = GameObject::Create("c")->AddComponent<AudioSource>();
    none->Play();
    EXPECT_FALSE(none->IsPlaying());
    EXPECT_NE(withClip->Channel(), quiet->Channel()) << "every source has its own channel";
}

}  // namespace
