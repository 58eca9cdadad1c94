/*
 * Expands a 64-bit seed into four state words, which NextBits advances; Value and both Range
 * overloads shape its output. The static Random calls share one generator, so an added or
 * reordered draw changes what later callers get.
 */
#include "engine/platform/Random.h"

#include <algorithm>

namespace eng {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void RandomGenerator::InitState(uint64_t seed) {
    uint64_t x = seed;
    // SplitMix64 advances x by reference and mixes one-to-one, so the four words differ and cannot
    // all be zero, a state NextBits would never leave.
    for (uint64_t& word : _state) word = SplitMix64(x);
}

uint64_t RandomGenerator::NextBits() {
    const uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

float RandomGenerator::Value() {
    // 24 bits spread over [0, 1] so that both 0 and 1 come up.
    constexpr float kSteps = 16777215.0f;  // 2^24 - 1
    return float(NextBits() >> 40) / kSteps;
}

float RandomGenerator::Range(float min, float max) {
    const float t = Value();
    if (t <= 0.f) return min;
    if (t >= 1.f) return max;
    // Doubles keep max - min from overflowing; the clamp catches rounding past an end when
    // narrowing to float.
    const double r = double(min) + (double(max) - double(min)) * double(t);
    return std::clamp(float(r), std::min(min, max), std::max(min, max));
}

int RandomGenerator::Range(int min, int maxExclusive) {
    // An empty range consumes no draw, so the sequence stays where it was.
    if (maxExclusive <= min) return min;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    // Lemire's multiply-and-reject: unbiased without a division in the common case.
    unsigned __int128 m = (unsigned __int128)NextBits() * span;
    uint64_t low = uint64_t(m);
    if (low < span) {
        // This is 2^64 mod span. For span 10 it is 6: low parts 0 to 5 are redrawn, leaving each
        // result equally likely.
        const uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            m = (unsigned __int128)NextBits() * span;
            low = uint64_t(m);
        }
    }
    return int(int64_t(min) + int64_t(m >> 64));
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator(0);
    return generator;
}

void Random::InitState(uint64_t seed) { Shared().InitState(seed); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }
int Random::Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
float Random::Value() { return Shared().Value(); }

}  // namespace eng
