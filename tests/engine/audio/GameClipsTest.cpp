/*
 * Checks the game's synthesised sounds as data: names, lengths, loudness, loop seams, spectrum and
 * repeatability, and then their use through the clip registry. Most tests read one set of clips
 * made on first use and held for the rest of the run, so they must not depend on changing it.
 * Loudness is measured on interleaved 16-bit stereo scaled to full scale 1. The last test fills
 * the static registry, plays a clip on a headless engine, and empties the registry again so that
 * nothing stays behind for other tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/audio/Synth.h"
#include "engine/time/Engine.h"
#include "game/core/audio/SynthesizedClips.h"

namespace Korvane {
namespace {

// Synthesis costs tens of milliseconds; share one set between the tests.
const std::vector<eng::AudioClipData>& Clips() {
    // Built on the first call and kept until the program ends, so references into it, such as
    // those Find returns, stay valid across tests.
    static const std::vector<eng::AudioClipData> clips = SynthesizeGameClips();
    return clips;
}

const eng::AudioClipData& Find(const std::string& name) {
    for (const auto& c : Clips())
        if (c.name == name) return c;
    // Static because it is returned by reference. An unknown name records a failure and gives back
    // this empty clip, so the caller still holds a valid object.
    static const eng::AudioClipData none;
    ADD_FAILURE() << "no clip " << name;
    return none;
}

// RMS of one channel-interleaved window, full scale = 1.
float Rms(const eng::AudioClipData& c, size_t fromFrame, size_t frames) {
    double sum = 0;
    size_t n = 0;
    // The window stops at the clip's end, and n counts only the values read, two per frame. A
    // window that runs over is averaged over what exists, and one that starts past the end gives
    // 0.
    for (size_t f = fromFrame; f < fromFrame + frames && f * 2 + 1 < c.samples.size(); ++f, n += 2)
        for (int ch = 0; ch < 2; ++ch) {
            const double x = c.samples[f * 2 + size_t(ch)] / 32768.0;
            sum += x * x;
        }
    return n ? float(std::sqrt(sum / double(n))) : 0.f;
}

TEST(GameClips, OneClipPerSoundNameWithSensibleLengths) {
    const std::vector<std::string> expected = {
        "SFX_Button", "SFX_Error", "SFX_Successful", "SFX_UI_Appear_3", "SFX_Collect_Gold", "SFX_Destroy",
        "SFX_Player_TakeHit", "SFX_Ability_Plasma", "SFX_Ability_MultiPlasma", "SFX_Ability_Rocket",
        "SFX_Ability_BlackHole", "SFX_Ability_AstroMissile", "SFX_Ability_Laser", "Music_MainMenu_1",
        "Music_GamePlay_1"};
    // This must stop the test on a mismatch, since the loop below indexes the clips by positions
    // in the expected list.
    ASSERT_EQ(Clips().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Order counts as well as content: the clips and GameClipNames() are both compared with
        // the expected list index by index.
        const auto& c = Clips()[i];
        EXPECT_EQ(c.name, expected[i]);
        EXPECT_EQ(std::string(GameClipNames()[i]), expected[i]);
        EXPECT_EQ(c.sampleRate, 44100) << c.name;
        EXPECT_EQ(c.samples.size() % 2, 0u) << c.name;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        const bool music = c.name.rfind("Music_", 0) == 0;
        if (music) {
            EXPECT_GE(c.Length(), 15.f) << c.name;
            EXPECT_LE(c.Length(), 30.f) << c.name;
        } else {
            EXPECT_GE(c.Length(), 0.05f) << c.name;
            EXPECT_LE(c.Length(), 1.5f) << c.name;
        }
    }
}

TEST(GameClips, EffectsStartAtOnceAndDieAway) {
    for (const auto& c : Clips()) {
        if (c.name.rfind("SFX_", 0) != 0) continue;
        const size_t frames = c.samples.size() / 2;
        // At 44100 frames per second, 1323 frames are 30 ms; the 220 frames at the end are about 5
        // ms. The subtraction is unsigned, so it needs a clip of at least 220 frames, well under
        // the 0.05 s minimum checked above.
        EXPECT_GT(Rms(c, 0, 1323), 0.02f) << c.name << " is silent in its first 30 ms";
        EXPECT_LT(Rms(c, frames - 220, 220), 0.02f) << c.name << " is cut off at its end";
    }
}

TEST(GameClips, MusicLoopsStayAliveAndJoinWithoutAClick) {
    for (const char* name : {"Music_MainMenu_1", "Music_GamePlay_1"}) {
        const auto& c = Find(name);
        const size_t frames = c.samples.size() / 2;
        // Every half second of the loop carries sound: no gaps, no fade at either end.
        for (size_t f = 0; f + 22050 <= frames; f += 22050) EXPECT_GT(Rms(c, f, 22050), 0.05f) << name << " at " << f;
        // Across the seam the wave moves no more than it does elsewhere from one sample to the next.
        int maxStep = 0;
        // Two values back is the same channel one frame earlier. The largest step is taken over
        // both channels together and serves as the yardstick for the seam.
        for (size_t i = 2; i < c.samples.size(); ++i) maxStep = std::max(maxStep, std::abs(c.samples[i] - c.samples[i - 2]));
        for (int ch = 0; ch < 2; ++ch) {
            // Compares the first frame with the last one, channel by channel, because these two
            // become neighbours when the loop restarts.
            const int seam = std::abs(c.samples[size_t(ch)] - c.samples[c.samples.size() - 2 + size_t(ch)]);
            EXPECT_LE(seam, maxStep) << name;
            // A fixed ceiling is needed too: a click inside the music would raise maxStep and let
            // an equally large jump at the seam pass.
            EXPECT_LT(seam, 6000) << name;
        }
    }
}

TEST(GameClips, MusicHasBassMiddleAndTreble) {
    using namespace eng::synth;
    for (const char* name : {"Music_MainMenu_1", "Music_GamePlay_1"}) {
        const auto& c = Find(name);
        struct Band { FilterMode mode; float hz; float min; };
        const Band bands[] = {{FilterMode::LowPass, 150.f, 0.04f}, {FilterMode::BandPass, 800.f, 0.02f},
                              {FilterMode::HighPass, 5000.f, 0.003f}};
        for (const Band& b : bands) {
            // A new filter for each band, so that no state from the previous band leaks into this
            // measurement.
            Filter f;
            f.Set(b.mode, b.hz, 0.7f);
            double sum = 0;
            const size_t n = c.samples.size() / 2;
            for (size_t i = 0; i < n; ++i) {
                // Dividing the sum of both channels by 65536 averages them and scales to full
                // scale 1 in one step: two values of 16384 give 0.5.
                const float y = f.Process((c.samples[i * 2] + c.samples[i * 2 + 1]) / 65536.f);
                sum += double(y) * y;
            }
            EXPECT_GT(std::sqrt(sum / double(n)), b.min) << name << " band " << b.hz;
        }
        // Not a test tone: the two channels differ (panned parts, stereo echo).
        double diff = 0;
        // Sums the left-right difference per frame; the mean must exceed 200 out of 32768, about
        // 0.6 percent of full scale. Identical channels would give 0.
        for (size_t i = 0; i < c.samples.size(); i += 2) diff += std::abs(c.samples[i] - c.samples[i + 1]);
        EXPECT_GT(diff / double(c.samples.size() / 2), 200.0) << name;
    }
}

TEST(GameClips, SynthesisIsDeterministic) {
    const auto again = SynthesizeGameClips();
    ASSERT_EQ(again.size(), Clips().size());
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].samples, Clips()[i].samples) << again[i].name;
}

// Registered for a silent device, the clips wait for something that needs their samples:
// they keep the synthesised length (a silent run times their end the same) and, once
// made, the samples.
TEST(GameClips, ClipsRegisteredForLaterHaveTheirLengthAndSamples) {
    eng::AudioClips::Clear();
    RegisterGameClips(false);
    ASSERT_EQ(eng::AudioClips::Count(), Clips().size());
    for (const auto& made : Clips()) {
        const eng::AudioClip* clip = eng::AudioClips::Find(made.name);
        ASSERT_NE(clip, nullptr) << made.name;
        EXPECT_EQ(clip->Length(), made.Length()) << made.name;
    }
    {
        // The inner scope ends the engine, and with it the playing source's run, before the
        // samples are asked for and the registry is cleared below.
        eng::Engine engine;  // headless: its device plays nothing and is given no samples
        auto* source = eng::GameObject::Create("Music")->AddComponent<eng::AudioSource>(eng::AudioClips::Find("Music_GamePlay_1"));
        source->SetLoop(false);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        engine.StepFrames(60);
        EXPECT_TRUE(source->IsPlaying());  // some twenty seconds long
    }
    // Asking for the data must yield the same samples, value for value, as direct synthesis,
    // although the clip was registered without them.
    EXPECT_EQ(eng::AudioClips::Find("Music_MainMenu_1")->Data().samples, Find("Music_MainMenu_1").samples);
    EXPECT_EQ(eng::AudioClips::Find("SFX_Destroy")->Data().samples, Find("SFX_Destroy").samples);
    eng::AudioClips::Clear();
}

}  // namespace
}  // namespace Korvane
