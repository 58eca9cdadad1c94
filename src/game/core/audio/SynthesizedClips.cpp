// Sound design for the game, in code: a few instruments, the effects, and two songs
// written for the step sequencer.
#include "game/core/audio/SynthesizedClips.h"

#include <array>
#include <functional>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Korvane {
namespace {

using namespace eng::synth;

float Hz(const char* note) { return MidiToHz(float(ParseNote(note))); }
// Each song shares its notes out over this many threads (fixed, so the mix is the same everywhere).
constexpr int kSongThreads = 4;

// The fraction of a frame is cut off. Seconds must not be negative, since the result is unsigned.
size_t At(float seconds) { return size_t(seconds * float(kSampleRate)); }

// --- Instruments --------------------------------------------------------------------------

Voice Kick(float gain = 0.9f) {
    // Destroy and BlackHole start from this voice too and replace only parts of it, so a change to
    // its wave or drive is heard in them as well.
    Voice v;
    v.wave = Wave::Sine;
    v.amp = {0.001f, 0.28f, 0.f, 0.05f};
    v.pitchDrop = 30.f;
    v.pitchDropTime = 0.035f;
    v.drive = 0.6f;
    v.gain = gain;
    return v;
}

Voice Snare(float gain = 0.45f) {
    // Three quarters noise over a triangle body; the band-pass keeps the noise around 2200 Hz,
    // below the hats.
    Voice v;
    v.wave = Wave::Triangle;
    v.noiseMix = 0.75f;
    v.amp = {0.001f, 0.16f, 0.f, 0.06f};
    v.pitchDrop = 7.f;
    v.pitchDropTime = 0.03f;
    v.filter = FilterMode::BandPass;
    v.cutoffHz = 2200.f;
    v.resonance = 0.6f;
    v.gain = gain;
    return v;
}

Voice Hat(float gain, float length, float pan) {
    Voice v;
    v.wave = Wave::Noise;
    v.noiseMix = 1.f;
    // The length is the decay time, and with no sustain it decides how open the hat sounds: the
    // gameplay song uses 0.035 for the tight hat and 0.16 for the ringing one.
    v.amp = {0.001f, length, 0.f, 0.02f};
    v.filter = FilterMode::HighPass;
    v.cutoffHz = 8000.f;
    v.resonance = 0.7f;
    v.gain = gain;
    v.pan = pan;
    return v;
}

Voice Bass(float cutoff, float envHz, float gain) {
    Voice v;
    v.wave = Wave::Saw;
    v.subWave = Wave::Sine;
    v.subMix = 0.5f;
    v.amp = {0.004f, 0.2f, 0.7f, 0.06f};
    v.filter = FilterMode::LowPass;
    v.cutoffHz = cutoff;
    // The filter envelope gives each note its bite. The menu song passes 900 and the gameplay song
    // 1600, which makes the latter's bass more percussive.
    v.cutoffEnvHz = envHz;
    v.cutoffEnv = {0.002f, 0.16f, 0.1f, 0.1f};
    v.resonance = 1.2f;
    v.drive = 0.3f;
    v.gain = gain;
    return v;
}

Voice Pad(float cutoff, float gain) {
    Voice v;
    v.wave = Wave::Saw;
    v.unison = 2;
    v.detuneCents = 9.f;
    v.amp = {0.35f, 0.6f, 0.75f, 0.6f};
    v.filter = FilterMode::LowPass;
    v.cutoffHz = cutoff;
    v.cutoffLfoHz = 0.15f;
    // The sweep depth follows the cutoff so that it stays in proportion: 490 Hz for the menu's
    // 1400 and 630 Hz for the gameplay song's 1800.
    v.cutoffLfoHz2 = cutoff * 0.35f;
    v.resonance = 0.8f;
    v.gain = gain;
    return v;
}

Voice Pluck(float gain, float pan) {
    Voice v;
    v.wave = Wave::Square;
    v.pulseWidth = 0.3f;
    // Without sustain the note dies away by itself, however long it is held. Successful starts
    // from this voice and gives it a sustain.
    v.amp = {0.002f, 0.18f, 0.f, 0.08f};
    v.filter = FilterMode::LowPass;
    v.cutoffHz = 900.f;
    v.cutoffEnvHz = 3500.f;
    v.cutoffEnv = {0.001f, 0.12f, 0.f, 0.05f};
    v.gain = gain;
    v.pan = pan;
    return v;
}

Voice Lead(Wave wave, float gain) {
    Voice v;
    // The caller picks the wave: a soft triangle for the menu melody, a brighter saw for the
    // gameplay one.
    v.wave = wave;
    v.subWave = Wave::Sine;
    v.subMix = 0.25f;
    v.subOctave = 0;
    v.amp = {0.015f, 0.2f, 0.7f, 0.18f};
    v.vibratoHz = 5.2f;
    v.vibratoCents = 12.f;
    v.filter = FilterMode::LowPass;
    v.cutoffHz = 3200.f;
    v.cutoffEnvHz = 1800.f;
    v.cutoffEnv = {0.01f, 0.3f, 0.2f, 0.2f};
    v.gain = gain;
    return v;
}

// --- Pattern helpers ------------------------------------------------------------------------

// Repeats a one-bar pattern for every chord, with "R" the chord's root and "O" its octave.
std::string PerChord(const std::vector<std::string>& roots, const std::string& bar) {
    std::string out;
    for (const std::string& root : roots) {
        // Raises the octave by adding one to the last character: A1 becomes A2. A root must
        // therefore end in a single digit from 0 to 8 and must not be empty.
        const std::string octave = root.substr(0, root.size() - 1) + char(root.back() + 1);
        for (const std::string& tok : StepSequencer::Tokens(bar))
            out += (tok == "R" ? root : tok == "O" ? octave : tok) + " ";
        out += "| ";
    }
    return out;
}

// Used to keep a part silent for its first bars; a count of zero gives an empty string.
std::string Rests(int steps) {
    std::string out;
    for (int i = 0; i < steps; ++i) out += ". ";
    return out;
}

// One chord per bar, held the whole bar.
std::string HeldChords(const std::vector<std::string>& chords, int stepsPerBar) {
    // With four steps per bar, A3+C4+E4 becomes "A3+C4+E4 - - - | ": the chord takes the first
    // step and the dashes hold it for the others.
    std::string out;
    for (const std::string& c : chords) {
        out += c;
        for (int i = 1; i < stepsPerBar; ++i) out += " -";
        out += " | ";
    }
    return out;
}

// Sixteenth-note arpeggio through each bar's chord tones in the given order.
std::string Arpeggio(const std::vector<std::vector<std::string>>& chordTones, const std::vector<int>& order) {
    std::string out;
    for (const auto& tones : chordTones) {
        // The order repeats until the bar has 16 notes, and the second remainder keeps its entries
        // within the chord. Tones A4 C5 E5 with order 0 1 2 1 0 2 1 2 give A4 C5 E5 C5 A4 E5 C5
        // E5, twice. Neither list may be empty, as that would divide by zero.
        for (int i = 0; i < 16; ++i) out += tones[size_t(order[size_t(i) % order.size()]) % tones.size()] + " ";
        out += "| ";
    }
    return out;
}

// --- Music ----------------------------------------------------------------------------------

StereoBuffer MainMenuMusic() {
    // A minor, calm: Am F C G | Am F Dm E.
    StepSequencer seq(100.f, 4);
    // One root per bar, in step with the held chords, the arpeggio and the melody below. A changed
    // chord has to be changed in all of them.
    const std::vector<std::string> roots = {"A1", "F1", "C2", "G1", "A1", "F1", "D2", "E1"};
    seq.Add({HeldChords({"A3+C4+E4", "F3+A3+C4", "G3+C4+E4", "G3+B3+D4", "A3+C4+E4", "F3+A3+C4", "F3+A3+D4", "G#3+B3+E4"}, 16),
             Pad(1400.f, 0.32f), 60, 0.8f, 1.f, 1.0f, 11u});
    seq.Add({PerChord(roots, "R - - . R . O . R - - . R . O ."), Bass(380.f, 900.f, 0.5f), 60, 0.8f, 1.f, 0.85f, 12u});
    seq.Add({Arpeggio({{"A4", "C5", "E5"}, {"A4", "C5", "F5"}, {"G4", "C5", "E5"}, {"G4", "B4", "D5"},
                       {"A4", "C5", "E5"}, {"A4", "C5", "F5"}, {"A4", "D5", "F5"}, {"G#4", "B4", "E5"}},
                      {0, 1, 2, 1, 0, 2, 1, 2}),
             Pluck(0.16f, 0.35f), 60, 0.7f, 1.f, 0.6f, 13u});
    // Eight bars of sixteen steps, as many as the chords. A step too many or too few would shift
    // the rest of the melody against the harmony.
    seq.Add({"E5 - - - C5 - D5 - E5 - - - A4 - - - | F5 - - - E5 - C5 - A4 - - - - - . . | "
             "G5 - - - E5 - C5 - D5 - E5 - G5 - - - | D5 - - - - - B4 - G4 - - - - - . . | "
             "E5 - - - C5 - D5 - E5 - G5 - A5 - - - | C6 - - - A5 - G5 - F5 - - - E5 - - - | "
             "F5 - - - E5 - D5 - A4 - - - D5 - - - | E5 - - - - - - - G#4 - - - B4 - - -",
             Lead(Wave::Triangle, 0.3f), 60, 0.8f, 1.f, 0.92f, 14u});
    seq.Add({"x . . . . . . . . . x . . . . .", Kick(0.55f), 36, 0.9f, 1.f, 1.f, 15u});
    seq.Add({". . . . . . . . X . . . . . . .", Snare(0.2f), 50, 0.8f, 1.f, 1.f, 16u});
    seq.Add({". . x . . . x . . . x . . . x x", Hat(0.07f, 0.04f, 0.3f), 80, 0.8f, 1.f, 1.f, 17u});
    // The tempo and the step count here must match this song's row in Recipes, from which the
    // clip's length is told before the song is rendered. At 100 beats a minute a step lasts 0.15
    // s, so 128 steps take 19.2 s.
    StereoBuffer song = seq.Render(8 * 16, kSongThreads);
    // Three steps, about 0.45 s, put the repeats on the sixteenth grid but off the beat.
    Echo(song, seq.StepSeconds() * 3.f, 0.35f, 0.22f, true);
    return song;
}

StereoBuffer GamePlayMusic() {
    // E minor, driving: Em C G D | Em C G D | Am C D B.
    StepSequencer seq(132.f, 4);
    // Twelve bars, matched one to one by the rows of tones below.
    const std::vector<std::string> roots = {"E1", "C2", "G1", "D2", "E1", "C2", "G1", "D2", "A1", "C2", "D2", "B1"};
    const std::vector<std::vector<std::string>> tones = {
        {"E4", "G4", "B4"}, {"E4", "G4", "C5"}, {"D4", "G4", "B4"}, {"D4", "F#4", "A4"},
        {"E4", "G4", "B4"}, {"E4", "G4", "C5"}, {"D4", "G4", "B4"}, {"D4", "F#4", "A4"},
        {"E4", "A4", "C5"}, {"E4", "G4", "C5"}, {"D4", "F#4", "A4"}, {"D#4", "F#4", "B4"}};
    std::vector<std::string> chords;
    // The pad's chords are joined from the tones the arpeggio uses, so both follow one table: E4,
    // G4, B4 become E4+G4+B4. Each row must have three tones.
    for (const auto& t : tones) chords.push_back(t[0] + "+" + t[1] + "+" + t[2]);
    seq.Add({HeldChords(chords, 16), Pad(1800.f, 0.2f), 60, 0.8f, 1.f, 1.f, 21u});
    seq.Add({PerChord(roots, "R . R O R . R O R . R O R R O R"), Bass(300.f, 1600.f, 0.55f), 60, 0.8f, 1.f, 0.8f, 22u});
    std::vector<std::vector<std::string>> high;
    // Each row is copied, so the pad's tones stay as they are while the arpeggio moves an octave
    // up: F#4 becomes F#5. As in PerChord, the octave must be a single digit below 9.
    for (auto t : tones) {
        for (auto& n : t) n.back() = char(n.back() + 1);
        high.push_back(t);
    }
    seq.Add({Arpeggio(high, {0, 1, 2, 1, 2, 0, 1, 2}), Pluck(0.12f, -0.4f), 60, 0.7f, 1.f, 0.5f, 23u});
    // Four bars of rests and eight of melody fill the twelve bars, so the lead enters with the
    // second round of Em C G D.
    seq.Add({Rests(4 * 16) +
                 "B4 - E5 - G5 - B5 - A5 - G5 - F#5 - E5 - | G5 - - - E5 - - - C5 - E5 - G5 - - - | "
                 "D5 - G5 - B5 - D6 - C6 - B5 - A5 - G5 - | F#5 - - - A5 - - - D5 - - - - - . . | "
                 "E5 - A5 - C6 - A5 - E6 - - - D6 - C6 - | B5 - - - G5 - E5 - G5 - - - C6 - - - | "
                 "A5 - F#5 - D5 - F#5 - A5 - D6 - C6 - A5 - | B5 - - - - - D#5 - F#5 - - - B5 - . .",
             Lead(Wave::Saw, 0.2f), 60, 0.8f, 1.f, 0.9f, 24u});
    seq.Add({"X . . . x . . . X . . . x . . .", Kick(0.8f), 36, 0.85f, 1.f, 1.f, 25u});
    seq.Add({". . . . X . . . . . . . X . . x", Snare(0.36f), 50, 0.35f, 1.f, 1.f, 26u});
    seq.Add({"x x X x x x X x x x X x x x X x", Hat(0.06f, 0.035f, 0.25f), 80, 0.6f, 1.f, 1.f, 27u});
    // These hats fall halfway between the beats and sit on the other side of the stereo field from
    // the steady ones above.
    seq.Add({". . X . . . X . . . X . . . X .", Hat(0.05f, 0.16f, -0.25f), 80, 0.8f, 1.f, 1.f, 28u});
    // As in the menu song, tempo and steps must agree with the row in Recipes: 192 steps at 132
    // beats a minute last about 21.8 s.
    StereoBuffer song = seq.Render(12 * 16, kSongThreads);
    Echo(song, seq.StepSeconds() * 3.f, 0.3f, 0.18f, true);
    return song;
}

// --- Effects --------------------------------------------------------------------------------

StereoBuffer Button(StereoBuffer b) {
    Voice v;
    v.wave = Wave::Sine;
    v.amp = {0.001f, 0.06f, 0.f, 0.02f};
    v.pitchDrop = 12.f;
    v.pitchDropTime = 0.01f;
    v.gain = 0.8f;
    RenderNote(b, 0, v, 1100.f, 0.07f);
    // The click copies the tone and swaps in high-passed noise of a few milliseconds, which gives
    // the press a sharp edge. It keeps the tone's pitch drop.
    Voice click = v;
    click.wave = Wave::Noise;
    click.noiseMix = 1.f;
    click.amp = {0.0005f, 0.008f, 0.f, 0.004f};
    click.filter = FilterMode::HighPass;
    click.cutoffHz = 4000.f;
    click.gain = 0.3f;
    RenderNote(b, 0, click, 1000.f, 0.01f);
    return b;
}

StereoBuffer Error(StereoBuffer b) {
    Voice v;
    v.wave = Wave::Square;
    v.amp = {0.003f, 0.05f, 0.7f, 0.04f};
    v.filter = FilterMode::LowPass;
    v.cutoffHz = 1800.f;
    v.gain = 0.5f;
    RenderNote(b, 0, v, 233.f, 0.11f);
    // The second, lower note starts 0.03 s after the first is let go. With its release it ends at
    // 0.14 + 0.16 + 0.04 = 0.34 s, inside the 0.36 s that Recipes gives this effect; longer notes
    // need a longer buffer.
    RenderNote(b, At(0.14f), v, 175.f, 0.16f);
    return b;
}

StereoBuffer Successful(StereoBuffer b) {
    Voice v = Pluck(0.5f, 0.f);
    v.wave = Wave::Triangle;
    v.amp = {0.002f, 0.25f, 0.2f, 0.2f};
    v.subMix = 0.3f;
    v.subOctave = 1;
    v.subWave = Wave::Square;
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    // The notes start 65 ms apart, and the last, at 0.195 s, is held longer so that the rising
    // chord comes to rest on it.
    for (int i = 0; i < 4; ++i) RenderNote(b, At(0.065f * float(i)), v, Hz(notes[i]), i == 3 ? 0.35f : 0.08f);
    Echo(b, 0.11f, 0.3f, 0.25f);
    // Fading comes after the echo, so that the repeats still sounding at the end of the buffer run
    // out smoothly instead of being cut with a click.
    FadeOut(b, 0.1f);
    return b;
}

StereoBuffer UiAppear(StereoBuffer b) {
    Voice whoosh;
    whoosh.wave = Wave::Noise;
    whoosh.noiseMix = 1.f;
    whoosh.amp = {0.03f, 0.2f, 0.3f, 0.12f};
    whoosh.filter = FilterMode::BandPass;
    whoosh.cutoffHz = 500.f;
    whoosh.cutoffEnvHz = 4500.f;
    // The filter takes 0.2 s to open, nearly the whole 0.22 s of the note, so the noise is heard
    // as a rising sweep.
    whoosh.cutoffEnv = {0.2f, 0.1f, 0.6f, 0.1f};
    whoosh.resonance = 2.f;
    whoosh.gain = 0.45f;
    RenderNote(b, 0, whoosh, 1000.f, 0.22f);
    Voice chime;
    chime.wave = Wave::Sine;
    chime.amp = {0.002f, 0.2f, 0.f, 0.1f};
    chime.gain = 0.35f;
    RenderNote(b, 0, chime, Hz("D5"), 0.1f, 0.7f);
    RenderNote(b, At(0.08f), chime, Hz("G5"), 0.2f);
    // Only the last note is moved to the side; the two before it are already drawn.
    chime.pan = 0.4f;
    RenderNote(b, At(0.14f), chime, Hz("D6"), 0.2f);
    return b;
}

StereoBuffer CollectGold(StereoBuffer b) {
    Voice v;
    v.wave = Wave::Square;
    v.pulseWidth = 0.5f;
    v.amp = {0.001f, 0.2f, 0.f, 0.05f};
    v.filter = FilterMode::LowPass;
    v.cutoffHz = 6000.f;
    v.gain = 0.35f;
    RenderNote(b, 0, v, Hz("B5"), 0.05f);
    // The higher note starts just as the first is let go. Its end, 0.05 + 0.2 + 0.05 = 0.3 s, is
    // exactly the length in Recipes, so there is no room to lengthen it without changing that row.
    RenderNote(b, At(0.05f), v, Hz("E6"), 0.2f);
    return b;
}

StereoBuffer Destroy(StereoBuffer b) {
    Voice noise;
    noise.wave = Wave::Noise;
    noise.noiseMix = 1.f;
    noise.amp = {0.001f, 0.6f, 0.f, 0.2f};
    noise.filter = FilterMode::LowPass;
    noise.cutoffHz = 150.f;
    noise.cutoffEnvHz = 5000.f;
    // The filter closes over half a second, so the blast begins bright and sinks to a dull rumble.
    noise.cutoffEnv = {0.001f, 0.5f, 0.f, 0.1f};
    noise.drive = 1.f;
    noise.gain = 0.8f;
    RenderNote(b, 0, noise, 100.f, 0.6f, 1.f, 501u);
    Voice thump = Kick(0.9f);
    // A longer decay and a slower pitch drop than the drum's turn the kick into a deep boom under
    // the noise.
    thump.amp = {0.001f, 0.4f, 0.f, 0.1f};
    thump.pitchDrop = 18.f;
    thump.pitchDropTime = 0.06f;
    RenderNote(b, 0, thump, 48.f, 0.4f);
    return b;
}

StereoBuffer TakeHit(StereoBuffer b) {
    Voice v;
    v.wave = Wave::Square;
    v.amp = {0.001f, 0.2f, 0.f, 0.06f};
    v.pitchDrop = 10.f;
    v.pitchDropTime = 0.04f;
    v.pitchSlide = -8.f;
    v.pitchSlideTime = 0.2f;
    v.filter = FilterMode::LowPass;
    v.cutoffHz = 1400.f;
    v.drive = 2.f;
    v.gain = 0.6f;
    RenderNote(b, 0, v, 110.f, 0.22f);
    // The noise lasts about half as long as the tone and marks the moment of impact.
    Voice crunch;
    crunch.wave = Wave::Noise;
    crunch.noiseMix = 1.f;
    crunch.amp = {0.001f, 0.09f, 0.f, 0.03f};
    crunch.filter = FilterMode::BandPass;
    crunch.cutoffHz = 1500.f;
    crunch.gain = 0.6f;
    RenderNote(b, 0, crunch, 100.f, 0.1f, 1.f, 550u);
    return b;
}

// Shared by Plasma and MultiPlasma, so a change here alters both shots. The pitch slides down for
// as long as the sound decays, 0.13 s.
Voice Pew() {
    Voice v;
    v.wave = Wave::Square;
    v.pulseWidth = 0.25f;
    v.subWave = Wave::Sine;
    v.subMix = 0.4f;
    v.subOctave = 0;
    v.amp = {0.001f, 0.13f, 0.f, 0.03f};
    v.pitchSlide = -22.f;
    v.pitchSlideTime = 0.13f;
    v.filter = FilterMode::LowPass;
    v.cutoffHz = 5000.f;
    v.gain = 0.4f;
    return v;
}

StereoBuffer Plasma(StereoBuffer b) {
    RenderNote(b, 0, Pew(), 1500.f, 0.14f);
    return b;
}

StereoBuffer MultiPlasma(StereoBuffer b) {
    Voice v = Pew();
    const float pitches[] = {1700.f, 1350.f, 2000.f};
    const float pans[] = {0.f, -0.5f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        v.pan = pans[i];
        // The shots start at 0, 28 and 56 ms, close enough to be heard as one volley, with
        // different pitches and pans to tell them apart. Each is drawn softer than the single shot
        // because they overlap.
        RenderNote(b, At(0.028f * float(i)), v, pitches[i], 0.13f, 0.8f);
    }
    return b;
}

StereoBuffer Rocket(StereoBuffer b) {
    Voice hiss;
    hiss.wave = Wave::Noise;
    hiss.noiseMix = 1.f;
    hiss.amp = {0.01f, 0.4f, 0.2f, 0.15f};
    hiss.filter = FilterMode::BandPass;
    hiss.cutoffHz = 600.f;
    hiss.cutoffEnvHz = 3000.f;
    hiss.cutoffEnv = {0.15f, 0.3f, 0.3f, 0.1f};
    hiss.resonance = 1.5f;
    hiss.gain = 0.6f;
    RenderNote(b, 0, hiss, 100.f, 0.45f, 1.f, 602u);
    Voice rumble;
    rumble.wave = Wave::Saw;
    rumble.amp = {0.005f, 0.3f, 0.3f, 0.15f};
    // The rumble climbs in pitch while the hiss above it opens, so the rocket seems to gather
    // speed.
    rumble.pitchSlide = 12.f;
    rumble.pitchSlideTime = 0.4f;
    rumble.filter = FilterMode::LowPass;
    rumble.cutoffHz = 500.f;
    rumble.drive = 1.f;
    rumble.gain = 0.4f;
    RenderNote(b, 0, rumble, 70.f, 0.4f);
    return b;
}

StereoBuffer BlackHole(StereoBuffer b) {
    Voice drone;
    drone.wave = Wave::Saw;
    drone.unison = 3;
    drone.detuneCents = 25.f;
    drone.width = 1.f;
    // The drone needs a quarter of a second to swell, which is why the thump below carries the
    // start of the sound.
    drone.amp = {0.25f, 0.3f, 0.7f, 0.45f};
    drone.pitchSlide = -12.f;
    drone.pitchSlideTime = 1.0f;
    drone.filter = FilterMode::LowPass;
    drone.cutoffHz = 500.f;
    drone.cutoffLfoHz = 6.f;
    drone.cutoffLfoHz2 = 350.f;
    drone.resonance = 4.f;
    drone.gain = 0.6f;
    RenderNote(b, 0, drone, 110.f, 0.75f);
    Voice swirl;
    swirl.wave = Wave::Noise;
    swirl.noiseMix = 1.f;
    swirl.amp = {0.4f, 0.2f, 0.5f, 0.4f};
    swirl.filter = FilterMode::BandPass;
    swirl.cutoffHz = 1500.f;
    swirl.cutoffLfoHz = 4.f;
    swirl.cutoffLfoHz2 = 1100.f;
    swirl.resonance = 3.f;
    swirl.gain = 0.4f;
    RenderNote(b, 0, swirl, 100.f, 0.75f, 1.f, 603u);
    Voice thump = Kick(0.7f);  // the hole opens at once
    thump.amp = {0.001f, 0.35f, 0.f, 0.1f};
    thump.pitchDropTime = 0.08f;
    RenderNote(b, 0, thump, 45.f, 0.3f);
    Echo(b, 0.09f, 0.3f, 0.3f);
    // The drone alone lasts 0.75 + 0.45 = 1.2 s of a 1.25 s buffer, so the echo is still sounding
    // at the end and has to be faded.
    FadeOut(b, 0.08f);
    return b;
}

StereoBuffer AstroMissile(StereoBuffer b) {
    Voice chirp;
    chirp.wave = Wave::Sine;
    chirp.amp = {0.002f, 0.12f, 0.2f, 0.05f};
    chirp.pitchSlide = 19.f;
    chirp.pitchSlideTime = 0.1f;
    chirp.gain = 0.45f;
    RenderNote(b, 0, chirp, 600.f, 0.12f);
    chirp.pan = 0.3f;
    // The second chirp is higher, shorter and softer, and comes in before the first has ended, so
    // the two run together as one rising call.
    RenderNote(b, At(0.07f), chirp, 900.f, 0.08f, 0.6f);
    Voice hiss;
    hiss.wave = Wave::Noise;
    hiss.noiseMix = 1.f;
    hiss.amp = {0.03f, 0.3f, 0.f, 0.08f};
    hiss.filter = FilterMode::HighPass;
    hiss.cutoffHz = 3000.f;
    hiss.gain = 0.35f;
    RenderNote(b, 0, hiss, 100.f, 0.35f, 1.f, 604u);
    return b;
}

StereoBuffer Laser(StereoBuffer b) {
    Voice v;
    v.wave = Wave::Saw;
    v.unison = 2;
    v.detuneCents = 15.f;
    v.width = 0.6f;
    v.amp = {0.002f, 0.1f, 0.6f, 0.12f};
    // Vibrato this fast is heard as a buzz in the beam rather than as a wavering note.
    v.vibratoHz = 28.f;
    v.vibratoCents = 60.f;
    v.pitchSlide = -12.f;
    v.pitchSlideTime = 0.35f;
    v.filter = FilterMode::LowPass;
    v.cutoffHz = 1200.f;
    v.cutoffEnvHz = 5000.f;
    v.cutoffEnv = {0.001f, 0.3f, 0.2f, 0.1f};
    v.resonance = 5.f;
    v.gain = 0.45f;
    RenderNote(b, 0, v, 880.f, 0.32f);
    return b;
}

// An effect is drawn into a silent buffer of its length; a song makes its own, the length
// of its steps (four to a beat) at its tempo.
struct Recipe {
    const char* name;
    // The highest sample level of the finished clip. Loudness between clips is set here, since
    // Make scales away the overall level of the voices; their gains only set the balance within a
    // clip.
    float peak;
    StereoBuffer (*effect)(StereoBuffer) = nullptr;
    float seconds = 0.f;
    StereoBuffer (*song)() = nullptr;
    // Both must repeat what the song function itself uses; they serve to work out the length
    // without rendering.
    float bpm = 0.f;
    int steps = 0;
};

// The two songs must stay last, menu before gameplay, because SynthesizeGameClips finds them by
// position. The array is static, so references to its rows stay valid for clips that are made
// later.
const std::array<Recipe, 15>& Recipes() {
    static const std::array<Recipe, 15> recipes = {{
        {"SFX_Button", 0.6f, Button, 0.12f},
        {"SFX_Error", 0.6f, Error, 0.36f},
        {"SFX_Successful", 0.65f, Successful, 0.9f},
        {"SFX_UI_Appear_3", 0.55f, UiAppear, 0.45f},
        {"SFX_Collect_Gold", 0.5f, CollectGold, 0.3f},
        {"SFX_Destroy", 0.8f, Destroy, 0.9f},
        {"SFX_Player_TakeHit", 0.75f, TakeHit, 0.35f},
        {"SFX_Ability_Plasma", 0.45f, Plasma, 0.18f},
        {"SFX_Ability_MultiPlasma", 0.45f, MultiPlasma, 0.26f},
        {"SFX_Ability_Rocket", 0.6f, Rocket, 0.65f},
        {"SFX_Ability_BlackHole", 0.7f, BlackHole, 1.25f},
        {"SFX_Ability_AstroMissile", 0.55f, AstroMissile, 0.5f},
        {"SFX_Ability_Laser", 0.55f, Laser, 0.5f},
        {"Music_MainMenu_1", 0.85f, nullptr, 0.f, MainMenuMusic, 100.f, 8 * 16},
        {"Music_GamePlay_1", 0.88f, nullptr, 0.f, GamePlayMusic, 132.f, 12 * 16},
    }};
    return recipes;
}

}  // namespace

// Names come in the order of Recipes and point to string literals, so they stay valid for the
// whole run.
const std::vector<const char*>& GameClipNames() {
    static const std::vector<const char*> names = [] {
        std::vector<const char*> out;
        for (const Recipe& r : Recipes()) out.push_back(r.name);
        return out;
    }();
    return names;
}

namespace {

eng::AudioClipData Make(const Recipe& recipe) {
    const StereoBuffer b = recipe.song ? recipe.song() : recipe.effect(StereoBuffer::Seconds(recipe.seconds));
    const float peak = b.Peak();
    // Scales the clip to its wanted peak: a buffer that peaks at 0.4 with a wanted 0.6 gets a gain
    // of 1.5. A silent buffer keeps a gain of 1, which avoids dividing by zero.
    return ToClip(recipe.name, b, peak > 1e-9f ? recipe.peak / peak : 1.f);
}

}  // namespace

// Effects are made at once when sound is audible. Songs are always put off, and without audible
// sound the effects are too; such clips are registered with their length alone and a function that
// makes them.
void RegisterGameClips(bool audible) {
    for (const Recipe& recipe : Recipes()) {
        if (!recipe.song && audible) {
            eng::AudioClips::Register(Make(recipe));  // short: ready for its first play
            continue;
        }
        // This length has to equal that of the buffer Make will produce, so a song's is counted
        // from its tempo and steps and an effect's from its seconds.
        const size_t frames = recipe.song ? StepSequencer(recipe.bpm, 4).StepFrame(recipe.steps) : StereoBuffer::FramesIn(recipe.seconds);
        const float seconds = float(frames) / float(kSampleRate);
        // Capturing the row by reference is sound even though the function may run long after this
        // loop, as the rows are static.
        eng::AudioClips::RegisterDeferred(recipe.name, seconds, [&recipe] {
            eng::AudioClipData clip = Make(recipe);
#if defined(__GLIBC__)
            malloc_trim(0);  // the song's working buffers go back to the system
#endif
            return clip;
        }, audible);
    }
}

std::vector<eng::AudioClipData> SynthesizeGameClips() {
    const auto& recipes = Recipes();
    // The list gets its full size before the threads start. Each thread then writes only its own
    // slots and nothing moves, so no lock is needed.
    std::vector<eng::AudioClipData> clips(recipes.size());
    auto make = [&](size_t i) { clips[i] = Make(recipes[i]); };
    // The two songs take most of the time: each gets a thread, the effects share a third.
    const size_t songs = 2, effects = recipes.size() - songs;
    // With 15 recipes there are 13 effects in slots 0 to 12; the menu song is slot 13 and the
    // gameplay song slot 14.
    std::thread menu([&] { make(effects); });
    std::thread play([&] { make(effects + 1); });
    for (size_t i = 0; i < effects; ++i) make(i);
    // Both threads use this function's locals by reference, so they must end before it returns the
    // clips.
    menu.join();
    play.join();
    return clips;
}

}  // namespace Korvane
