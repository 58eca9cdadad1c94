#pragma once
// A small synthesiser for making the game's sounds at start: oscillators, ADSR envelopes,
// noise, filters, simple effects and a step sequencer, rendering into float stereo
// buffers that become 44.1 kHz 16-bit stereo clips. Everything is deterministic: the same
// description always gives the same samples.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"

namespace eng::synth {

constexpr int kSampleRate = 44100;

// Interleaved float stereo. A wrapping buffer is a loop: anything written past its end
// lands at its start, so note tails and echoes carry over the seam as they would on repeat.
class StereoBuffer {
public:
    StereoBuffer() = default;
    explicit StereoBuffer(size_t frames, bool wraps = false) : _data(frames * 2, 0.f), _wraps(wraps) {}
    static StereoBuffer Seconds(float seconds, bool wraps = false) { return StereoBuffer(FramesIn(seconds), wraps); }
    static size_t FramesIn(float seconds) { return size_t(seconds * float(kSampleRate) + 0.5f); }

    size_t Frames() const { return _data.size() / 2; }
    bool Wraps() const { return _wraps; }
    float Seconds() const { return float(Frames()) / float(kSampleRate); }
    void Add(size_t frame, float left, float right) {
        const size_t n = Frames();
        if (n == 0) return;
        if (frame >= n) {
            if (!_wraps) return;
            frame %= n;
        }
        _data[frame * 2] += left;
        _data[frame * 2 + 1] += right;
    }
    float Left(size_t frame) const { return _data[frame * 2]; }
    float Right(size_t frame) const { return _data[frame * 2 + 1]; }
    std::vector<float>& Samples() { return _data; }
    const std::vector<float>& Samples() const { return _data; }
    // Adds another buffer (scaled) starting at a frame.
    void Mix(const StereoBuffer& other, size_t atFrame, float gain = 1.f);
    float Peak() const;

private:
    std::vector<float> _data;
    bool _wraps = false;
};

enum class Wave : uint8_t { Sine, Triangle, Saw, Square, Noise };

// White noise from a seeded xorshift, in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed = 1u) : _state(seed ? seed : 0x6D2B79F5u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return float(int32_t(_state)) * (1.f / 2147483648.f);
    }

private:
    uint32_t _state;
};

namespace detail {
// sin(2 pi phase) for phase in [0, 1), to about 0.1 %.
inline float FastSin(float phase) {
    const float x = phase * 2.f - 1.f;  // sin(2 pi p) = -sin(pi x)
    const float ax = x < 0.f ? -x : x;
    float y = 4.f * x * (1.f - ax);
    const float ay = y < 0.f ? -y : y;
    y = 0.225f * (y * ay - y) + y;
    return -y;
}
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}
}  // namespace detail

// A phase-accumulating oscillator; saw and square are band-limited (PolyBLEP).
class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, float pulseWidth = 0.5f, float phase = 0.f, uint32_t seed = 1u)
        : _wave(wave), _pulseWidth(pulseWidth), _phase(phase), _noise(seed) {}
    float Next(float frequencyHz) {
        float dt = frequencyHz * (1.f / float(kSampleRate));
        dt = dt < 1e-7f ? 1e-7f : dt > 0.5f ? 0.5f : dt;
        float v = 0.f;
        switch (_wave) {
            case Wave::Sine: v = detail::FastSin(_phase); break;
            case Wave::Triangle: v = 1.f - 4.f * (_phase > 0.5f ? _phase - 0.5f : 0.5f - _phase); break;
            case Wave::Saw: v = 2.f * _phase - 1.f - detail::PolyBlep(_phase, dt); break;
            case Wave::Square: {
                v = _phase < _pulseWidth ? 1.f : -1.f;
                v += detail::PolyBlep(_phase, dt);
                float t2 = _phase + 1.f - _pulseWidth;
                if (t2 >= 1.f) t2 -= 1.f;
                v -= detail::PolyBlep(t2, dt);
                break;
            }
            case Wave::Noise: v = _noise.Next(); break;
        }
        _phase += dt;
        if (_phase >= 1.f) _phase -= 1.f;
        return v;
    }
    // Adds n samples times gain into dst at a fixed frequency (dt = frequency / sample rate).
    void AddBlock(float* dst, int n, float dt, float gain);

private:
    Wave _wave;
    float _pulseWidth;
    float _phase;  // 0..1
    Noise _noise;
};

// Attack, decay, sustain level, release (seconds). The gate is the time the note is held.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.8f;
    float release = 0.1f;
    float At(float t, float gate) const;
    float Length(float gate) const { return gate + release; }
};

enum class FilterMode : uint8_t { Off, LowPass, HighPass, BandPass };

// A state-variable filter (trapezoidal, stable under fast cutoff sweeps).
class Filter {
public:
    void Set(FilterMode mode, float cutoffHz, float resonance);
    float Process(float v0) {
        const float v3 = v0 - _ic2;
        const float v1 = _a1 * _ic1 + _a2 * v3;
        const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.f * v1 - _ic1;
        _ic2 = 2.f * v2 - _ic2;
        switch (_mode) {
            case FilterMode::LowPass: return v2;
            case FilterMode::BandPass: return v1;
            case FilterMode::HighPass: return v0 - _k * v1 - v2;
            case FilterMode::Off: break;
        }
        return v0;
    }

private:
    FilterMode _mode = FilterMode::Off;
    float _g = 0.f, _k = 1.f, _a1 = 0.f, _a2 = 0.f, _a3 = 0.f;
    float _ic1 = 0.f, _ic2 = 0.f;
};

// Everything one note needs: oscillators, noise, pitch motion, envelopes, filter, place.
struct Voice {
    Wave wave = Wave::Saw;
    float pulseWidth = 0.5f;
    int unison = 1;             // stacked, detuned copies
    float detuneCents = 0.f;
    Wave subWave = Wave::Sine;  // a second oscillator an octave (or subOctave) below
    float subMix = 0.f;
    int subOctave = -1;
    float noiseMix = 0.f;       // 0: tone only, 1: noise only
    Adsr amp;
    // Pitch in semitones: a drop that decays away (kicks, zaps) and a slide reached over time.
    float pitchDrop = 0.f, pitchDropTime = 0.05f;
    float pitchSlide = 0.f, pitchSlideTime = 0.1f;
    float vibratoHz = 0.f, vibratoCents = 0.f;
    FilterMode filter = FilterMode::Off;
    float cutoffHz = 20000.f;
    float resonance = 0.7f;        // 0.5 gentle .. 10 ringing
    float cutoffEnvHz = 0.f;       // added to the cutoff at the envelope's peak (may be negative)
    Adsr cutoffEnv{0.001f, 0.2f, 0.f, 0.1f};
    float cutoffLfoHz = 0.f, cutoffLfoHz2 = 0.f;  // rate and depth (Hz) of a cutoff wobble
    float drive = 0.f;             // soft saturation amount
    float gain = 0.5f;
    float pan = 0.f;               // -1 left .. 1 right
    float width = 0.f;             // unison copies spread across the stereo field (0..1)
};

float MidiToHz(float note);
// "A4" = 69, "C#3", "Eb5" ...; -1 when it is not a note.
int ParseNote(std::string_view name);

// Renders one note into the buffer: held for `gate` seconds, then released.
void RenderNote(StereoBuffer& out, size_t startFrame, const Voice& voice, float frequencyHz, float gate,
                float velocity = 1.f, uint32_t seed = 1u);
// Several notes through one envelope and one filter (up to 8 notes): cheaper than one
// RenderNote each, and how a synth plays a chord on one voice.
void RenderChord(StereoBuffer& out, size_t startFrame, const Voice& voice, const std::vector<float>& frequenciesHz,
                 float gate, float velocity = 1.f, uint32_t seed = 1u);

// Effects over a whole buffer (wrapping buffers wrap here too).
void Echo(StereoBuffer& buffer, float delaySeconds, float feedback, float mix, bool pingPong = true);
void FadeOut(StereoBuffer& buffer, float seconds);
// Converts to a clip; samples beyond ±1 are softly limited.
AudioClipData ToClip(std::string name, const StereoBuffer& buffer, float gain = 1.f);

// A step sequencer: tracks of space-separated step tokens, each step a fixed slice of a beat.
//   "C4"        a note that lasts one step (held longer by following "-")
//   "C4+E4+G4"  a chord
//   "-"         holds the previous note one more step
//   "." or "_"  rest
//   "x" / "X"   a hit on the track's own note (soft / accented), for drums
//   "|"         ignored, for marking bars
// A track shorter than the song repeats. The song renders into a wrapping buffer, so it loops seamlessly.
struct Track {
    std::string pattern;
    Voice voice;
    int hitNote = 60;         // the note "x" plays
    float velocity = 0.8f;
    float accent = 1.f;       // velocity of "X"
    float gateScale = 0.9f;   // fraction of the notated length a note is held
    uint32_t seed = 1u;
};

class StepSequencer {
public:
    StepSequencer(float bpm, int stepsPerBeat) : _bpm(bpm), _stepsPerBeat(stepsPerBeat) {}
    void Add(Track track) { _tracks.push_back(std::move(track)); }
    float StepSeconds() const { return 60.f / (_bpm * float(_stepsPerBeat)); }
    // Frame at which a step starts (steps are placed exactly, without drifting).
    size_t StepFrame(int step) const;
    // Renders `steps` steps (0: the longest track) into a loop. The notes are shared out
    // over `threads` threads in a fixed way, so the result does not depend on the machine.
    StereoBuffer Render(int steps = 0, int threads = 1) const;

    // Splits a pattern into its step tokens (bar marks dropped).
    static std::vector<std::string> Tokens(std::string_view pattern);

private:
    float _bpm;
    int _stepsPerBeat;
    std::vector<Track> _tracks;
};

}  // namespace eng::synth
