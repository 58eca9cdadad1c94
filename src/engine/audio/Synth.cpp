/*
 * Synthesises sound into stereo float buffers with left and right samples interleaved. The
 * sequencer turns text patterns into notes, RenderChord builds each distinct note from
 * oscillators, noise, filter, drive and envelope, and the notes are then summed into a loop. Echo
 * and FadeOut change a finished buffer in place, and ToClip converts one to 16-bit samples.
 * Randomness comes only from the seeds passed in, so the same input with the same thread count
 * gives the same samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <tuple>

namespace eng::synth {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kInvRate = 1.f / float(kSampleRate);

// Keeps 0 and ±1 in place and lifts what lies between: with drive 1, 0.5 becomes 0.5 * 2 / 1.5 =
// 0.67. Beyond 1 the curve flattens towards (1 + drive) / drive, which is 2 for drive 1.
float SoftClip(float x, float drive) {
    if (drive <= 0.f) return x;
    const float k = 1.f + drive;
    return x * k / (1.f + drive * std::fabs(x));
}

}  // namespace

// Adds to what is there. With 100 frames here, 30 in other and atFrame 90, ten frames go straight
// in and the other twenty go through Add at positions 100 to 119. An empty target takes nothing.
void StereoBuffer::Mix(const StereoBuffer& other, size_t atFrame, float gain) {
    const size_t n = Frames(), m = other.Frames();
    if (n == 0) return;
    size_t i = 0;
    if (atFrame < n) {  // the part that lands before the end, straight in
        const size_t direct = std::min(m, n - atFrame);
        float* dst = _data.data() + atFrame * 2;
        const float* src = other._data.data();
        for (size_t k = 0; k < direct * 2; ++k) dst[k] += src[k] * gain;
        i = direct;
    }
    for (; i < m; ++i) Add(atFrame + i, other.Left(i) * gain, other.Right(i) * gain);
}

float StereoBuffer::Peak() const {
    float peak = 0.f;
    for (float v : _data) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Adds n samples to dst, so the caller must clear it first. dt is the part of a cycle per sample,
// frequency over sample rate. The phase is kept between calls, so consecutive blocks join without
// a jump.
void Oscillator::AddBlock(float* dst, int n, float dt, float gain) {
    // Half a cycle per sample is the highest pitch the sample rate can carry. The limit also means
    // that one subtraction is enough to bring the phase back below 1.
    dt = std::clamp(dt, 1e-7f, 0.5f);
    float phase = _phase;
    switch (_wave) {
        case Wave::Sine:
            for (int i = 0; i < n; ++i) {
                dst[i] += gain * detail::FastSin(phase);
                phase += dt;
                if (phase >= 1.f) phase -= 1.f;
            }
            break;
        case Wave::Triangle:
            for (int i = 0; i < n; ++i) {
                // Runs from -1 at phase 0 up to 1 at phase 0.5 and back.
                dst[i] += gain * (1.f - 4.f * std::fabs(phase - 0.5f));
                phase += dt;
                if (phase >= 1.f) phase -= 1.f;
            }
            break;
        case Wave::Saw:
            for (int i = 0; i < n; ++i) {
                // The bare ramp jumps from 1 to -1 when the phase wraps; PolyBlep rounds that step
                // off to reduce aliasing.
                dst[i] += gain * (2.f * phase - 1.f - detail::PolyBlep(phase, dt));
                phase += dt;
                if (phase >= 1.f) phase -= 1.f;
            }
            break;
        case Wave::Square:
            for (int i = 0; i < n; ++i) {
                float v = phase < _pulseWidth ? 1.f : -1.f;
                v += detail::PolyBlep(phase, dt);
                // The phase measured from the falling edge: with a pulse width of 0.25 it is 0
                // when phase is 0.25. The falling edge needs the correction with the opposite sign
                // to the rising one at phase 0.
                float t2 = phase + 1.f - _pulseWidth;
                if (t2 >= 1.f) t2 -= 1.f;
                dst[i] += gain * (v - detail::PolyBlep(t2, dt));
                phase += dt;
                if (phase >= 1.f) phase -= 1.f;
            }
            break;
        case Wave::Noise:
            // Noise has no pitch: neither dt nor the phase plays a part.
            for (int i = 0; i < n; ++i) dst[i] += gain * _noise.Next();
            break;
    }
    _phase = phase;
}

// The level t seconds after the start for a key let go at gate. Zero before the start and once the
// release is over.
float Adsr::At(float t, float gate) const {
    if (t < 0.f) return 0.f;
    // The level while the key is down: a straight attack to 1, then a decay that is steep at
    // first. Halfway through the decay with sustain 0.4 it is 0.4 + 0.6 * 0.25 = 0.55.
    auto held = [&](float u) {
        if (u < attack) return attack > 0.f ? u / attack : 1.f;
        u -= attack;
        if (u < decay) {
            const float x = 1.f - u / decay;
            return sustain + (1.f - sustain) * x * x;
        }
        return sustain;
    };
    if (t < gate) return held(t);
    if (release <= 0.f) return 0.f;
    const float x = 1.f - (t - gate) / release;
    // Fades from the level reached at the gate, so a key let go during the attack does not jump to
    // the sustain level. If that level was 0.5, halfway through the release it is 0.5 * 0.25 =
    // 0.125.
    return x <= 0.f ? 0.f : held(gate) * x * x;
}

// Computes the coefficients only and leaves the filter's running state alone, so it can be called
// between blocks while a note sounds.
void Filter::Set(FilterMode mode, float cutoff, float resonance) {
    _mode = mode;
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops
    // short of it.
    cutoff = std::clamp(cutoff, 20.f, 0.45f * float(kSampleRate));
    _g = std::tan(kPi * cutoff * kInvRate);
    // Damping is the inverse of resonance; the floor of 0.5 keeps it from exceeding 2 and avoids a
    // division by zero.
    _k = 1.f / std::max(0.5f, resonance);
    _a1 = 1.f / (1.f + _g * (_g + _k));
    _a2 = _g * _a1;
    _a3 = _g * _a2;
}

// Note 69 is 440 Hz and 12 notes double it: 81 gives 880. Fractions of a note work too.
float MidiToHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

// Reads a letter, an optional '#' or 'b', and an octave that may be negative; returns -1 for
// anything else. "C4" is 12 * 5 + 0 = 60 and "Bb3" is 12 * 4 + 10 = 58.
int ParseNote(std::string_view s) {
    if (s.size() < 2) return -1;
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Clearing this bit turns a lower-case ASCII letter into upper case. The flat sign is not
    // folded like this and must be a small 'b'.
    const char letter = char(s[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return -1;
    int semis = kSemis[letter - 'A'];
    size_t i = 1;
    // An accidental may cross into the next octave: "Cb4" is 59, the same note as "B3".
    if (s[i] == '#') { ++semis; ++i; }
    else if (s[i] == 'b') { --semis; ++i; }
    if (i >= s.size()) return -1;
    bool negative = false;
    if (s[i] == '-') { negative = true; ++i; }
    if (i >= s.size()) return -1;
    int octave = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        octave = octave * 10 + (s[i] - '0');
    }
    if (negative) octave = -octave;
    const int note = 12 * (octave + 1) + semis;
    // The range ends at "G9", which is 127; "G#9" is refused.
    return note >= 0 && note < 128 ? note : -1;
}

void RenderNote(StereoBuffer& out, size_t start, const Voice& v, float frequency, float gate, float velocity,
                uint32_t seed) {
    RenderChord(out, start, v, {frequency}, gate, velocity, seed);
}

// Adds the chord to out from frame start on. The first frequency is the base that pitch changes
// and the sub oscillator follow, and the others are kept as ratios to it. Notes after the eighth
// are dropped.
void RenderChord(StereoBuffer& out, size_t start, const Voice& v, const std::vector<float>& frequencies, float gate,
                 float velocity, uint32_t seed) {
    if (frequencies.empty()) return;
    const float frequency = frequencies[0];
    const float seconds = v.amp.Length(gate);
    const size_t frames = size_t(std::ceil(seconds * float(kSampleRate)));
    const int unisonPerNote = std::clamp(v.unison, 1, 8);
    const int notes = std::clamp(int(frequencies.size()), 1, 8);
    const int unison = unisonPerNote * notes;  // oscillators in all
    // Without spread copies the two sides differ only by the pan, so one side is computed and
    // split at the end.
    const bool stereo = unisonPerNote > 1 && v.width > 0.f;

    // The clamps above allow at most 8 copies of 8 notes, which just fills these arrays.
    Oscillator osc[64];
    float ratio[64], gainL[64], gainR[64];
    // Several oscillators get seeded start phases, since starting all at 0 would make their peaks
    // pile up. A lone one starts at 0.
    Noise phases(seed * 2654435761u + 17u);
    for (int k = 0; k < unison; ++k) {
        const int note = k / unisonPerNote, u = k % unisonPerNote;
        // Spaces the copies evenly from -1 to 1: three of them get -1, 0 and 1. With a detune of
        // 10 cents the outer two are 10 cents flat and sharp, and the same number places them left
        // and right.
        const float spread = unisonPerNote > 1 ? float(u) / float(unisonPerNote - 1) * 2.f - 1.f : 0.f;
        ratio[k] = frequencies[size_t(note)] / frequency * std::pow(2.f, spread * v.detuneCents / 1200.f);
        const uint32_t noteSeed = seed + uint32_t(note) * 7u;
        osc[k] = Oscillator(v.wave, v.pulseWidth, unison > 1 ? phases.Next() * 0.5f + 0.5f : 0.f, noteSeed + uint32_t(u) * 7919u);
        const float pan = std::clamp(v.pan + (stereo ? spread * v.width : 0.f), -1.f, 1.f);
        // Constant-power panning: the squares of the cosine and sine add up to 1, so loudness
        // holds across the field, with 0.71 on each side at the centre. Dividing by the copies
        // keeps unison from getting louder; the notes of a chord are not divided and do add up.
        gainL[k] = std::cos((pan + 1.f) * kPi * 0.25f) / float(unisonPerNote);
        gainR[k] = std::sin((pan + 1.f) * kPi * 0.25f) / float(unisonPerNote);
    }
    // The voice's own pan without the spread, for the sub oscillator and noise, and for the whole
    // of a mono voice.
    const float monoL = std::cos((std::clamp(v.pan, -1.f, 1.f) + 1.f) * kPi * 0.25f);
    const float monoR = std::sin((std::clamp(v.pan, -1.f, 1.f) + 1.f) * kPi * 0.25f);
    Oscillator sub(v.subWave, 0.5f, 0.f, seed + 3u);
    const float subRatio = std::pow(2.f, float(v.subOctave));
    Noise noise(seed * 747796405u + 1u);
    Filter filterL, filterR;
    const bool filtered = v.filter != FilterMode::Off;
    // Noise takes its share from the main oscillators only; the sub oscillator comes on top.
    const float toneMix = 1.f - v.noiseMix;
    const float level = v.gain * velocity;

    // The exponentials, sines and filter tangents are worked out once per block instead of once
    // per sample.
    constexpr int kBlock = 32;
    float toneL[kBlock], toneR[kBlock];
    for (size_t begin = 0; begin < frames; begin += kBlock) {
        const int n = int(std::min<size_t>(kBlock, frames - begin));
        const float t = float(begin) * kInvRate;
        // Pitch, cutoff and envelope are exact at block edges and straight in between.
        float semis = 0.f;
        // The drop starts at its full amount and dies away: 12 semitones are down to about 4.4
        // after pitchDropTime. The slide below does the opposite, growing from 0 to its full
        // amount and staying there. The floors on the times prevent a division by zero.
        if (v.pitchDrop != 0.f) semis += v.pitchDrop * std::exp(-t / std::max(1e-4f, v.pitchDropTime));
        if (v.pitchSlide != 0.f) semis += v.pitchSlide * std::min(1.f, t / std::max(1e-4f, v.pitchSlideTime));
        if (v.vibratoCents != 0.f) semis += v.vibratoCents * 0.01f * std::sin(2.f * kPi * v.vibratoHz * t);
        const float freq = frequency * std::exp2(semis / 12.f);
        const float dt = freq * kInvRate;
        if (filtered) {
            float cutoff = v.cutoffHz + v.cutoffEnvHz * v.cutoffEnv.At(t, gate);
            if (v.cutoffLfoHz > 0.f) cutoff += v.cutoffLfoHz2 * std::sin(2.f * kPi * v.cutoffLfoHz * t);
            // Both sides share the settings but need a filter each, because every filter remembers
            // its own past samples.
            filterL.Set(v.filter, cutoff, v.resonance);
            if (stereo) filterR.Set(v.filter, cutoff, v.resonance);
        }
        const float env0 = v.amp.At(t, gate) * level;
        const float env1 = v.amp.At(t + float(kBlock) * kInvRate, gate) * level;
        // Two silent edges alone do not prove the end, so the envelope must also be past any point
        // where it could rise again: after the gate, or after the decay when there is no sustain.
        if (env0 <= 0.f && env1 <= 0.f && (t >= gate || (v.amp.sustain <= 0.f && t > v.amp.attack + v.amp.decay)))
            break;  // silent from here on
        // Divided by a full block even when the last one is shorter, because env1 was taken a full
        // block ahead.
        const float envStep = (env1 - env0) / float(kBlock);

        std::fill(toneL, toneL + n, 0.f);
        if (stereo) std::fill(toneR, toneR + n, 0.f);
        for (int u = 0; u < unison; ++u) {
            if (stereo) {
                // Render the copy once, then spread it.
                float tmp[kBlock] = {};
                osc[u].AddBlock(tmp, n, dt * ratio[u], toneMix);
                for (int i = 0; i < n; ++i) {
                    toneL[i] += tmp[i] * gainL[u];
                    toneR[i] += tmp[i] * gainR[u];
                }
            } else {
                osc[u].AddBlock(toneL, n, dt * ratio[u], toneMix / float(unisonPerNote));
            }
        }
        if (v.subMix > 0.f || v.noiseMix > 0.f) {
            // Mixed once for both sides, so this part stays at the voice's pan while the copies
            // spread around it.
            float extra[kBlock] = {};
            if (v.subMix > 0.f) sub.AddBlock(extra, n, dt * subRatio, v.subMix);
            if (v.noiseMix > 0.f)
                for (int i = 0; i < n; ++i) extra[i] += noise.Next() * v.noiseMix;
            if (stereo) {
                for (int i = 0; i < n; ++i) {
                    toneL[i] += extra[i] * monoL;
                    toneR[i] += extra[i] * monoR;
                }
            } else {
                for (int i = 0; i < n; ++i) toneL[i] += extra[i];
            }
        }
        if (filtered) {
            if (stereo) {
                for (int i = 0; i < n; ++i) {  // two independent chains side by side
                    toneL[i] = filterL.Process(toneL[i]);
                    toneR[i] = filterR.Process(toneR[i]);
                }
            } else {
                for (int i = 0; i < n; ++i) toneL[i] = filterL.Process(toneL[i]);
            }
        }
        // Comes before the envelope, so the amount of distortion stays the same while the note
        // fades.
        if (v.drive > 0.f) {
            for (int i = 0; i < n; ++i) toneL[i] = SoftClip(toneL[i], v.drive);
            if (stereo)
                for (int i = 0; i < n; ++i) toneR[i] = SoftClip(toneR[i], v.drive);
        }
        // The right side is taken from the left before the left is scaled; the other way round it
        // would carry both gains.
        if (!stereo)
            for (int i = 0; i < n; ++i) toneR[i] = toneL[i] * monoR, toneL[i] *= monoL;
        float env = env0;
        const size_t at = start + begin;
        if (at + size_t(n) <= out.Frames()) {  // the whole block lands inside: write straight in
            float* dst = out.Samples().data() + at * 2;
            for (int i = 0; i < n; ++i, env += envStep) {
                dst[i * 2] += toneL[i] * env;
                dst[i * 2 + 1] += toneR[i] * env;
            }
        } else {
            for (int i = 0; i < n; ++i, env += envStep) out.Add(at + size_t(i), toneL[i] * env, toneR[i] * env);
        }
    }
}

void Echo(StereoBuffer& buffer, float delaySeconds, float feedback, float mix, bool pingPong) {
    const size_t n = buffer.Frames();
    const size_t d = size_t(delaySeconds * float(kSampleRate));
    if (n == 0 || d == 0 || mix <= 0.f) return;
    struct Repeat {
        size_t shift;  // frames back (within the loop for a wrapping buffer)
        float gain;
        size_t cross;  // odd repeats swap sides
    };
    Repeat repeats[16];
    int count = 0;
    size_t reach = 0;  // how far back past the loop's start the repeats look
    float g = mix;
    for (int k = 1; k <= 16 && g > 0.004f; ++k, g *= feedback) {
        // In a loop, long delays come round again: with 1000 frames and a delay of 400 the shifts
        // are 400, 800 and 200.
        const size_t shift = buffer.Wraps() ? (d * size_t(k)) % n : d * size_t(k);
        if (!buffer.Wraps() && shift >= n) continue;
        repeats[count++] = {shift, g, (pingPong && (k % 2 == 1)) ? size_t(1) : size_t(0)};
        if (buffer.Wraps()) reach = std::max(reach, shift);
    }
    // Each frame hears the dry frames before it. Going from the end down, those are still
    // dry; around a loop, the ones the start hears past the seam are the loop's last
    // frames, kept aside before they change. Each frame adds its repeats in their order,
    // as a pass per repeat over a copy of the whole buffer would.
    float* wet = buffer.Samples().data();
    // With 1000 frames and reach 800 this holds frames 200 to 999. Frame 100 with shift 800 then
    // reads entry 100 + 800 - 800 = 100, which is frame 300, as 100 - 800 wraps to it. For a
    // one-shot sound reach is 0 and the copy is empty.
    const std::vector<float> tail(wet + (n - reach) * 2, wet + n * 2);  // frames n - reach .. n
    for (size_t i = n; i-- > 0;) {
        float left = wet[i * 2], right = wet[i * 2 + 1];
        // Needed for a shift of 0, when a delay is a whole number of loops: left and right already
        // hold added repeats by then.
        const float dryLeft = left, dryRight = right;
        for (int k = 0; k < count; ++k) {
            const Repeat& r = repeats[k];
            const float* src = nullptr;  // null: the frame itself
            if (i >= r.shift) {
                if (r.shift > 0) src = wet + (i - r.shift) * 2;
            } else if (buffer.Wraps()) {
                src = tail.data() + (i + reach - r.shift) * 2;  // frame i + n - shift
            } else {
                continue;  // before the first repeat of a one-shot sound
            }
            const float srcLeft = src ? src[r.cross] : (r.cross ? dryRight : dryLeft);
            const float srcRight = src ? src[1 - r.cross] : (r.cross ? dryLeft : dryRight);
            left += r.gain * srcLeft;
            right += r.gain * srcRight;
        }
        wet[i * 2] = left;
        wet[i * 2 + 1] = right;
    }
}

// A straight fade counted from the end: over four frames the last gets 0 and those before it 0.25,
// 0.5 and 0.75. A fade longer than the buffer is cut to the buffer's length.
void FadeOut(StereoBuffer& buffer, float seconds) {
    const size_t n = buffer.Frames();
    const size_t len = std::min(n, size_t(seconds * float(kSampleRate)));
    for (size_t i = 0; i < len; ++i) {
        const float g = float(i) / float(std::max<size_t>(1, len));
        buffer.Samples()[(n - 1 - i) * 2] *= g;
        buffer.Samples()[(n - 1 - i) * 2 + 1] *= g;
    }
}

AudioClipData ToClip(std::string name, const StereoBuffer& buffer, float gain) {
    AudioClipData clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    const std::vector<float>& in = buffer.Samples();
    clip.samples.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        float x = in[i] * gain;
        const float a = std::fabs(x);
        // Samples up to 0.9 pass unchanged and louder ones bend so that they never exceed 1: 1.0
        // becomes 0.9 + 0.1 * tanh(1) = 0.976. Without this the cast to 16 bits could overflow.
        if (a > 0.9f) x = std::copysign(0.9f + 0.1f * std::tanh((a - 0.9f) / 0.1f), x);
        const float scaled = x * 32767.f;
        // The cast cuts towards zero, so half a unit is added away from zero to round: -2.7
        // becomes -3.2 and then -3.
        clip.samples[i] = int16_t(scaled + (scaled >= 0.f ? 0.5f : -0.5f));
    }
    return clip;
}

// Splits at blanks and drops bar lines, which are there for the reader only: "C4 - | E4 ." gives
// four steps. A bar must stand alone, as "|C4" stays one token.
std::vector<std::string> StepSequencer::Tokens(std::string_view pattern) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < pattern.size()) {
        while (i < pattern.size() && (pattern[i] == ' ' || pattern[i] == '\n' || pattern[i] == '\t')) ++i;
        size_t j = i;
        while (j < pattern.size() && pattern[j] != ' ' && pattern[j] != '\n' && pattern[j] != '\t') ++j;
        if (j > i && pattern.substr(i, j - i) != "|") out.emplace_back(pattern.substr(i, j - i));
        i = j;
    }
    return out;
}

size_t StepSequencer::StepFrame(int step) const {
    // Worked out from the start each time, not by adding up rounded steps, so the error never
    // grows beyond half a frame of rounding.
    return size_t(std::llround(double(step) * double(StepSeconds()) * double(kSampleRate)));
}

// Lists the note events of all tracks, renders each distinct note once, and sums them into a loop
// of the given number of steps. With steps at 0 or less the longest pattern sets the length;
// shorter ones repeat to fill it. Notes that ring past the end carry on at the loop's start.
StereoBuffer StepSequencer::Render(int steps, int threads) const {
    struct Event {
        size_t frame;
        const Voice* voice;
        std::vector<float> frequencies;
        float gate, velocity;
        uint32_t seed;
    };
    std::vector<std::vector<std::string>> tokens;
    int longest = 0;
    for (const Track& t : _tracks) {
        tokens.push_back(Tokens(t.pattern));
        longest = std::max(longest, int(tokens.back().size()));
    }
    const int total = steps > 0 ? steps : longest;
    std::vector<Event> events;
    for (size_t ti = 0; ti < _tracks.size(); ++ti) {
        const Track& track = _tracks[ti];
        const auto& tok = tokens[ti];
        if (tok.empty()) continue;
        const int len = int(tok.size());
        for (int s = 0; s < total; ++s) {
            const std::string& t = tok[size_t(s % len)];
            // A hold or a rest starts no note; holds are counted by the note before them.
            if (t == "-" || t == "." || t == "_") continue;
            // "C4 - - ." holds for three steps. The count wraps round the pattern, so a "-" at its
            // beginning lengthens a note at its end, but it never exceeds the loop.
            int held = 1;
            while (held < total && tok[size_t((s + held) % len)] == "-") ++held;
            const float gate = float(held) * StepSeconds() * track.gateScale;
            std::vector<int> notes;
            float velocity = track.velocity;
            if (t == "x" || t == "X") {
                notes.push_back(track.hitNote);
                if (t == "X") velocity = track.accent;
            } else {
                size_t a = 0;
                // Splits a chord at '+': "C4+E4+G4" gives 60, 64 and 67. After the last part a is
                // size + 1, which ends the loop. Parts that are no notes are dropped, and a token
                // without a single note is silent.
                while (a <= t.size()) {
                    const size_t b = std::min(t.find('+', a), t.size());
                    const int n = ParseNote(std::string_view(t).substr(a, b - a));
                    if (n >= 0) notes.push_back(n);
                    a = b + 1;
                }
            }
            if (notes.empty()) continue;
            std::vector<float> frequencies;
            for (int n : notes) frequencies.push_back(MidiToHz(float(n)));
            events.push_back({StepFrame(s), &track.voice, std::move(frequencies), gate, velocity, track.seed});
        }
    }

    // A sequencer plays every note of a track the same way each time (as a drum machine plays
    // its samples), so each distinct note is rendered once and mixed in wherever it occurs.
    struct Unique {
        const Voice* voice;
        std::vector<float> frequencies;
        float gate, velocity;
        uint32_t seed;
        // Orders by the address of the voice, not its settings, so notes are shared within a track
        // but not between two tracks that sound alike.
        bool operator<(const Unique& o) const {
            return std::tie(voice, frequencies, gate, velocity, seed) < std::tie(o.voice, o.frequencies, o.gate, o.velocity, o.seed);
        }
    };
    std::map<Unique, size_t> index;
    std::vector<const Unique*> uniques;
    std::vector<size_t> eventNote(events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        // A new note is given the next index and a known one returns the index it has. The
        // pointers kept in uniques stay valid because a map does not move its entries when it
        // grows.
        auto [it, fresh] = index.try_emplace(Unique{e.voice, e.frequencies, e.gate, e.velocity, e.seed}, uniques.size());
        if (fresh) uniques.push_back(&it->first);
        eventNote[i] = it->second;
    }

    const size_t frames = StepFrame(total);
    threads = std::clamp(threads, 1, 16);
    std::vector<StereoBuffer> rendered(uniques.size());
    // Work is shared out in a fixed way (by index), so the sums are the same on any machine.
    auto renderNotes = [&](int part) {
        // With 4 threads, part 1 takes notes 1, 5, 9 and so on. Each entry of rendered is written
        // by one thread only, so no lock is needed.
        for (size_t i = size_t(part); i < uniques.size(); i += size_t(threads)) {
            const Unique& u = *uniques[i];
            rendered[i] = StereoBuffer(size_t(std::ceil(u.voice->amp.Length(u.gate) * float(kSampleRate))) + 1);
            RenderChord(rendered[i], 0, *u.voice, u.frequencies, u.gate, u.velocity, u.seed);
        }
    };
    // The notes are summed in `threads` parts (note i in part i % threads, each part in
    // note order) and the parts then added in order, a slice of the loop at a time: each
    // sample is the same sum whoever adds it, without a whole loop's buffer per part.
    StereoBuffer out(frames, true);
    constexpr size_t kSlice = 4096;
    // Rounds up so the last, shorter slice counts: 10000 frames make 3 slices, the third with 1808
    // frames.
    const size_t slices = (frames + kSlice - 1) / kSlice;
    auto mixSlices = [&](int worker) {
        // Each worker has its own scratch space, one slice long for every part. Slices do not
        // overlap, so workers never write to the same frames of out.
        std::vector<float> sums(size_t(threads) * kSlice * 2);
        for (size_t slice = size_t(worker); slice < slices; slice += size_t(threads)) {
            const size_t from = slice * kSlice, to = std::min(frames, from + kSlice);
            std::fill(sums.begin(), sums.end(), 0.f);
            for (size_t i = 0; i < events.size(); ++i) {
                float* part = sums.data() + (i % size_t(threads)) * kSlice * 2;
                const StereoBuffer& note = rendered[eventNote[i]];
                const float* src = note.Samples().data();
                const size_t start = events[i].frame, end = start + note.Frames();
                // The note's frames that land in this slice, lap by lap around the loop.
                for (size_t lap = 0; from + lap * frames < end; ++lap) {
                    // In a loop of 1000 frames, a note of 300 starting at 900 puts its first 100
                    // frames at 900 to 999 on lap 0, and the other 200 at 0 to 199 on lap 1. When
                    // lo is not below hi, this lap has nothing for the slice.
                    const size_t lo = std::max(start, from + lap * frames), hi = std::min(end, to + lap * frames);
                    for (size_t at = lo; at < hi; ++at) {
                        const size_t k = (at - lap * frames - from) * 2, j = (at - start) * 2;
                        part[k] += src[j];
                        part[k + 1] += src[j + 1];
                    }
                }
            }
            float* dst = out.Samples().data() + from * 2;
            const size_t count = (to - from) * 2;
            // Part 0 is copied and the others are added in ascending order. Floating-point sums
            // depend on their order, so changing it would change the samples slightly.
            std::copy(sums.begin(), sums.begin() + std::ptrdiff_t(count), dst);
            for (int p = 1; p < threads; ++p) {
                const float* part = sums.data() + size_t(p) * kSlice * 2;
                for (size_t k = 0; k < count; ++k) dst[k] += part[k];
            }
        }
    };
    // All threads are joined between the two phases, because mixing any slice may read any
    // rendered note. The calling thread does part 0 itself, so with one thread no other is
    // started.
    for (const std::function<void(int)>& phase : {std::function<void(int)>(renderNotes), std::function<void(int)>(mixSlices)}) {
        std::vector<std::thread> pool;
        for (int p = 1; p < threads; ++p) pool.emplace_back(phase, p);
        phase(0);
        for (std::thread& t : pool) t.join();
    }
    return out;
}

}  // namespace eng::synth
