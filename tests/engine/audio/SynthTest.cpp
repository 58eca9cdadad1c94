/*
 * Tests the synthesiser from its smallest parts upwards: oscillators, noise, envelopes, filters
 * and note names, then rendered notes, sequenced loops, echo and conversion to a clip. The larger
 * tests build their expected result from the smaller pieces, for example by placing notes with
 * RenderNote and comparing the mix with what the sequencer renders. Time is given in seconds and
 * turned into frames with kSampleRate. Comparisons are exact where the order of float additions
 * must match, and use a small tolerance where the expected mix adds its notes in another order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.h"

namespace eng::synth {
namespace {

float Rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += double(x) * x;
    return v.empty() ? 0.f : float(std::sqrt(sum / double(v.size())));
}

std::vector<float> Tone(Wave wave, float hz, size_t n) {
    // One oscillator makes the whole tone, since it carries its phase from call to call; a new one
    // per sample would keep restarting the wave.
    Oscillator osc(wave);
    std::vector<float> out(n);
    for (float& x : out) x = osc.Next(hz);
    return out;
}

TEST(SynthOscillator, RunsAtItsFrequencyWithinRange) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        // One second of samples, so the number of upward zero crossings is the frequency itself.
        // The tolerance of 2 covers cycles cut by the start or the end.
        const auto s = Tone(wave, 441.f, kSampleRate);
        int upward = 0;
        float lo = 0.f, hi = 0.f;
        for (size_t i = 1; i < s.size(); ++i) {
            if (s[i - 1] < 0.f && s[i] >= 0.f) ++upward;
            lo = std::min(lo, s[i]);
            hi = std::max(hi, s[i]);
        }
        EXPECT_NEAR(upward, 441, 2) << int(wave);
        EXPECT_GT(hi, 0.9f) << int(wave);
        EXPECT_LT(hi, 1.15f) << int(wave);
        EXPECT_LT(lo, -0.9f) << int(wave);
    }
    // A sine close to the real thing.
    Oscillator sine(Wave::Sine);
    // The expected value at i = 0 is 0, so the first call must return the wave at phase zero and
    // advance afterwards.
    for (int i = 0; i < 100; ++i) {
        const float expected = std::sin(2.f * 3.14159265f * 100.f * float(i) / float(kSampleRate));
        EXPECT_NEAR(sine.Next(100.f), expected, 0.002f);
    }
}

TEST(SynthNoise, IsSeededAndCentred) {
    Noise a(5), b(5), c(6);
    double sum = 0;
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        const float x = a.Next();
        EXPECT_EQ(x, b.Next());
        // The comparison is not short-circuited, so c is drawn from in each round and stays in
        // step with a and b even after a difference is found.
        differs |= x != c.Next();
        EXPECT_LE(std::fabs(x), 1.f);
        sum += x;
    }
    EXPECT_TRUE(differs);
    // For values spread evenly over -1 to 1, the mean of 10000 draws strays by about 0.006, so
    // 0.03 is a wide margin, and fixed seeds make the outcome repeatable.
    EXPECT_LT(std::fabs(sum / 10000.0), 0.03);
}

TEST(SynthEnvelope, AttacksDecaysSustainsAndReleases) {
    const Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case { float t, gate, expected; };
    // With a gate of 1 s the level climbs to 1 at 0.1 s, falls to 0.5 at 0.3 s, holds, and reaches
    // 0 at 1.4 s. The last case lets go at 0.05 s with the level at 0.5; 0.2 s later, halfway
    // through the release, a quarter of that is left rather than half, so the release is curved
    // and not a straight line.
    const Case cases[] = {
        {-0.1f, 1.f, 0.f}, {0.f, 1.f, 0.f}, {0.05f, 1.f, 0.5f}, {0.1f, 1.f, 1.f},
        {0.3f, 1.f, 0.5f}, {0.9f, 1.f, 0.5f}, {1.4f, 1.f, 0.f}, {2.f, 1.f, 0.f},
        {0.05f, 0.05f, 0.5f},  // released during the attack: the release starts from where it got
        {0.25f, 0.05f, 0.5f * 0.25f},
    };
    for (const Case& c : cases) EXPECT_NEAR(env.At(c.t, c.gate), c.expected, 1e-4f) << c.t << " " << c.gate;
    float last = 1.f;
    for (float t = 1.f; t < 1.4f; t += 0.01f) {
        EXPECT_LE(env.At(t, 1.f), last);
        last = env.At(t, 1.f);
    }
    EXPECT_FLOAT_EQ(env.Length(1.f), 1.4f);
}

TEST(SynthFilter, PassesAndStopsTheRightBands) {
    struct Case { FilterMode mode; float cutoff, tone; bool passes; };
    const Case cases[] = {
        {FilterMode::LowPass, 500.f, 100.f, true},   {FilterMode::LowPass, 500.f, 8000.f, false},
        {FilterMode::HighPass, 2000.f, 8000.f, true}, {FilterMode::HighPass, 2000.f, 100.f, false},
        {FilterMode::BandPass, 1000.f, 1000.f, true}, {FilterMode::BandPass, 1000.f, 9000.f, false},
    };
    for (const Case& c : cases) {
        auto s = Tone(Wave::Sine, c.tone, kSampleRate / 4);
        const float before = Rms(s);
        Filter f;
        f.Set(c.mode, c.cutoff, 0.7f);
        for (float& x : s) x = f.Process(x);
        // The filter starts from rest, so its first output is a transient that would distort the
        // ratio. A steady sine has nearly the same RMS over the shortened range, so comparing with
        // the full-length value is still fair.
        s.erase(s.begin(), s.begin() + 2000);  // settle
        const float ratio = Rms(s) / before;
        if (c.passes) EXPECT_GT(ratio, 0.6f) << int(c.mode) << " " << c.tone;
        else EXPECT_LT(ratio, 0.1f) << int(c.mode) << " " << c.tone;
    }
}

TEST(SynthNotes, ParseNamesAndTuneToA440) {
    struct Case { const char* name; int note; };
    // The number is (octave + 1) * 12 plus the semitone within the octave: A4 is 5 * 12 + 9 = 69.
    // C-1 gives 0, a valid note, which is why failure is -1. Octaves change at C, so B1 is 35 and
    // c2 is 36; lower case is accepted, while H, a missing octave and trailing characters are not.
    const Case cases[] = {{"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Db4", 61}, {"Eb5", 75}, {"B1", 35}, {"c2", 36},
                          {"C-1", 0}, {"H3", -1}, {"C", -1}, {"C#", -1}, {"A4x", -1}, {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(ParseNote(c.name), c.note) << c.name;
    EXPECT_FLOAT_EQ(MidiToHz(69), 440.f);
    // Note 60 lies nine semitones below A4: 440 * 2^(-9/12) is about 261.63.
    EXPECT_NEAR(MidiToHz(60), 261.63f, 0.01f);
}

TEST(SynthNotes, RenderIsDeterministicAndHonoursGateAndRelease) {
    Voice v;
    v.wave = Wave::Saw;
    // The noise share is what makes the seed audible; the comparison of seeds 9 and 10 below
    // relies on it.
    v.noiseMix = 0.3f;
    v.amp = {0.01f, 0.05f, 0.6f, 0.1f};
    v.filter = FilterMode::LowPass;
    v.cutoffHz = 2000.f;
    v.cutoffEnvHz = 3000.f;
    StereoBuffer a(kSampleRate), b(kSampleRate), c(kSampleRate);
    RenderNote(a, 100, v, 220.f, 0.3f, 1.f, 9u);
    RenderNote(b, 100, v, 220.f, 0.3f, 1.f, 9u);
    RenderNote(c, 100, v, 220.f, 0.3f, 1.f, 10u);
    EXPECT_EQ(a.Samples(), b.Samples());
    EXPECT_NE(a.Samples(), c.Samples());
    EXPECT_EQ(a.Left(99), 0.f);                                   // nothing before the start
    EXPECT_GT(std::fabs(a.Left(100 + size_t(0.2f * kSampleRate))), 0.f);
    // The gate of 0.3 s plus the release of 0.1 s ends the note 0.4 s after frame 100; the check
    // starts 0.01 s later to stay clear of rounding.
    for (size_t i = 100 + size_t(0.41f * kSampleRate); i < a.Frames(); ++i) ASSERT_EQ(a.Left(i), 0.f) << i;  // after the release
}

TEST(SynthSequencer, PlacesHoldsAndWrapsNotesAroundTheLoop) {
    // Bars and whitespace, line breaks included, only separate and yield no tokens, while a chord
    // joined by plus signs stays one token.
    EXPECT_EQ(StepSequencer::Tokens("C4 - | . x\n  E4+G4 "), (std::vector<std::string>{"C4", "-", ".", "x", "E4+G4"}));

    StepSequencer seq(120.f, 4);  // 0.125 s per step
    Voice v;
    v.wave = Wave::Square;
    v.amp = {0.001f, 0.f, 1.f, 0.3f};
    // C5 starts at step 7, 0.875 s into a one-second loop, holds for one step and releases for 0.3
    // s. It therefore sounds until 0.3 s of the next lap: frame 1000 has sound and the middle of
    // the loop is silent.
    Track t{". . . . . . . C5", v, 60, 1.f, 1.f, 1.f, 1u};
    seq.Add(t);
    EXPECT_EQ(seq.StepFrame(8), size_t(kSampleRate));
    const StereoBuffer loop = seq.Render();
    ASSERT_TRUE(loop.Wraps());
    ASSERT_EQ(loop.Frames(), size_t(kSampleRate));
    // The last step's note rings on past the end into the start of the loop.
    EXPECT_NE(loop.Left(1000), 0.f);
    EXPECT_EQ(loop.Left(size_t(0.5f * kSampleRate)), 0.f);
    EXPECT_NE(loop.Left(seq.StepFrame(7) + 100), 0.f);

    // A held note lasts as long as its holds; a shorter track repeats to the song's length;
    // every hit of a track sounds the same.
    StepSequencer held(120.f, 4);
    Voice tight = v;
    // A release of 1 ms ends the notes almost at their gate, so the comparison shows how long the
    // holds really last.
    tight.amp = {0.001f, 0.f, 1.f, 0.001f};
    held.Add({"C4 - - . . . . .", tight, 60, 1.f, 1.f, 1.f, 1u});
    held.Add({"x .", tight, 48, 1.f, 1.f, 1.f, 2u});
    // Sixteen steps are two seconds: the 8-step track plays twice and the 2-step track eight
    // times.
    const StereoBuffer song = held.Render(16);
    EXPECT_EQ(song.Frames(), size_t(2 * kSampleRate));
    StereoBuffer alone(song.Frames(), true);
    // An x plays the track's own note, here 48, for one step of 0.125 s. The same seed is passed
    // for each hit, as the sequencer must do for its hits to be identical.
    for (int step = 0; step < 16; step += 2) RenderNote(alone, held.StepFrame(step), tight, MidiToHz(48), 0.125f, 1.f, 2u);
    StereoBuffer chord(song.Frames(), true);
    // C4 with two holds lasts three steps, 3 * 0.125 = 0.375 s, and starts again at step 8 when
    // its track repeats.
    RenderNote(chord, 0, tight, MidiToHz(60), 0.375f, 1.f, 1u);
    RenderNote(chord, held.StepFrame(8), tight, MidiToHz(60), 0.375f, 1.f, 1u);
    for (size_t i = 0; i < song.Frames(); i += 97)
        ASSERT_NEAR(song.Left(i), alone.Left(i) + chord.Left(i), 1e-5f) << i;
    // Sharing the notes out over threads changes nothing.
    const StereoBuffer threaded = held.Render(16, 3);
    // Exact equality, unlike the tolerance above: float sums depend on order, so the threaded mix
    // must add up to the very same values.
    EXPECT_EQ(threaded.Samples(), song.Samples());
}

TEST(SynthEffects, EchoWrapsOnlyInLoops) {
    for (bool wraps : {false, true}) {
        StereoBuffer b(1000, wraps);
        b.Add(900, 1.f, 0.f);
        // With a delay of 200 frames the pulse at 900 repeats at 1100 and 1300, which are frames
        // 100 and 300 of a 1000-frame loop. The gain starts at 0.5 and is multiplied by the
        // feedback of 0.5 for the second repeat, giving 0.25.
        Echo(b, 200.f / float(kSampleRate), 0.5f, 0.5f, true);
        EXPECT_EQ(b.Left(900), 1.f);
        if (wraps) {
            EXPECT_FLOAT_EQ(b.Right(100), 0.5f);   // first repeat, ping-ponged to the right, past the seam
            EXPECT_FLOAT_EQ(b.Left(300), 0.25f);   // second, back on the left
        } else {
            EXPECT_EQ(b.Right(100), 0.f);
            EXPECT_EQ(b.Left(300), 0.f);
        }
    }
}

// The echo works in place; each frame must still hear only dry frames, in repeat order,
// also when the repeats reach around a loop more than once or land on the frame itself.
TEST(SynthEffects, EchoInPlaceHearsOnlyTheDrySignal) {
    // In the 300-frame loop a delay of 170 goes round several times; in the 250-frame loop the
    // second repeat, 2 * 125, lands on its own frame.
    struct Case { size_t frames; bool wraps; float delayFrames; float feedback; };
    for (const Case& c : {Case{1000, false, 170.f, 0.7f}, Case{1000, true, 170.f, 0.7f}, Case{300, true, 170.f, 0.9f},
                          Case{250, true, 125.f, 0.8f}}) {
        StereoBuffer b(c.frames, c.wraps);
        Noise noise(7u);
        for (size_t i = 0; i < c.frames; ++i) b.Add(i, noise.Next(), noise.Next());
        // One pass per repeat over a copy of the dry signal.
        const std::vector<float> dry = b.Samples();
        std::vector<float> expected = dry;
        // Goes through seconds and back, as the argument to Echo does, because the rounded result
        // can fall just under the whole number and be cut to one frame less.
        const size_t d = size_t(c.delayFrames / float(kSampleRate) * float(kSampleRate)), n = c.frames;
        float g = 0.5f;
        // Repeats end after 16 or once the gain is down to 0.004. Starting at 0.5, a feedback of
        // 0.7 stops after 14 repeats, while 0.9 reaches the limit of 16.
        for (int k = 1; k <= 16 && g > 0.004f; ++k, g *= c.feedback) {
            const size_t cross = k % 2 == 1 ? 1 : 0;
            for (size_t i = 0; i < n; ++i) {
                if (!c.wraps && i < d * size_t(k)) continue;
                // The indices are unsigned, so 16 loop lengths are added before subtracting. That
                // is enough because the delay is shorter than the loop and k is at most 16.
                const size_t src = c.wraps ? (i + n * 16 - d * size_t(k)) % n : i - d * size_t(k);
                expected[i * 2] += g * dry[src * 2 + cross];
                expected[i * 2 + 1] += g * dry[src * 2 + 1 - cross];
            }
        }
        Echo(b, c.delayFrames / float(kSampleRate), c.feedback, 0.5f, true);
        EXPECT_EQ(b.Samples(), expected) << c.frames << (c.wraps ? " wrapping" : "");
    }
}

TEST(SynthSequencer, ANoteLongerThanTheLoopLapsItWholly) {
    StepSequencer seq(120.f, 4);  // a loop of 4 steps: 0.5 s
    Voice v;
    v.wave = Wave::Saw;
    v.amp = {0.001f, 0.f, 1.f, 1.2f};  // rings 1.3 s: over two laps past its start
    seq.Add({". C4 . .", v, 60, 1.f, 1.f, 1.f, 3u});
    seq.Add({"x . x .", v, 48, 0.5f, 1.f, 0.5f, 4u});
    const StereoBuffer song = seq.Render(4, 2);
    // The expected buffer wraps too, so RenderNote itself carries the long note around: it starts
    // at 0.125 s and ends at about 1.45 s, nearly three laps of 0.5 s.
    StereoBuffer expected(song.Frames(), true);
    RenderNote(expected, seq.StepFrame(0), v, MidiToHz(48), 0.0625f, 0.5f, 4u);
    RenderNote(expected, seq.StepFrame(1), v, MidiToHz(60), 0.125f, 1.f, 3u);
    RenderNote(expected, seq.StepFrame(2), v, MidiToHz(48), 0.0625f, 0.5f, 4u);
    for (size_t i = 0; i < song.Frames(); i += 31) ASSERT_NEAR(song.Left(i), expected.Left(i), 1e-5f) << i;
}

TEST(SynthEffects, ClipsLimitSoftlyInsteadOfWrappingAround) {
    StereoBuffer b(4);
    b.Add(0, 0.5f, -0.5f);
    b.Add(1, 1.5f, -3.f);
    b.Add(2, 0.95f, 0.f);
    const AudioClipData clip = ToClip("t", b);
    EXPECT_EQ(clip.name, "t");
    EXPECT_EQ(clip.sampleRate, kSampleRate);
    ASSERT_EQ(clip.samples.size(), 8u);
    // Half of full scale comes through unbent as 16384; the limiting acts only on louder input.
    EXPECT_EQ(clip.samples[0], 16384);
    EXPECT_EQ(clip.samples[1], -16384);
    EXPECT_GT(clip.samples[2], 31000);
    EXPECT_LT(clip.samples[3], -31000);
    // 0.95 must land between the results for 0.5 and 1.5, so the limiter keeps louder input louder
    // instead of flattening it to one value.
    EXPECT_GT(clip.samples[4], clip.samples[0]);
    EXPECT_LT(clip.samples[4], clip.samples[2]);
    EXPECT_FLOAT_EQ(clip.Length(), 4.f / float(kSampleRate));
}

}  // namespace
}  // namespace eng::synth
