#pragma once
// Simple CPU particles: a system emits particles over time and in bursts from a point,
// circle or cone along its object's up direction; each lives for its start lifetime,
// moves at its start speed under gravity, and fades and shrinks towards its end colour and
// size. Random choices come from a generator seeded from eng::Random when the system is
// made, so a seeded game shows the same particles every run. Simulation follows game time
// (unless unscaled) and runs headless too, so play time and "is playing" read alike.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Random.h"
#include "engine/render/DrawList.h"

namespace eng {

class Camera;

// A value chosen uniformly between two bounds (equal bounds: a constant).
struct MinMax {
    float min = 0.f, max = 0.f;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant converts on purpose
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Pick(RandomGenerator& rng) const { return min == max ? min : rng.Range(min, max); }
};

struct ParticleBurst {
    float time = 0.f;      // seconds into each cycle of the system
    int count = 10;
    int cycles = 1;        // repeats (0: every cycle forever)
    float interval = 0.1f; // between repeats
};

enum class SimulationSpace { Local, World };
enum class ParticleShape { Point, Circle, Cone };

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.f;  // seconds of one cycle
        bool loop = true;
        MinMax startLifetime{5.f};
        MinMax startSpeed{5.f};   // world units per second
        MinMax startSize{1.f};    // world units
        MinMax startRotation{0.f};  // degrees
        Color startColor = Color::White();
        bool randomBetweenColors = false;  // pick between startColor and startColorB
        Color startColorB = Color::White();
        float gravityModifier = 0.f;  // times 9.81 units per second squared, downwards
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool playOnAwake = true;      // plays when enabled
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    } main;

    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.f;  // particles per second
        std::vector<ParticleBurst> bursts;
    } emission;

    struct ShapeModule {
        ParticleShape shape = ParticleShape::Cone;
        float angle = 25.f;   // cone half-angle, degrees
        float radius = 0.f;   // spawn radius, world units (circle, cone)
    } shape;

    struct LookModule {
        std::string sprite = "ui/soft";
        DrawBlend blend = DrawBlend::Additive;
        Color endColor{1.f, 1.f, 1.f, 0.f};  // multiplies the start colour at the end of life
        float endSize = 0.3f;                // times the start size at the end of life
        int sortingLayer = 0;
        int sortingOrder = 0;
    } look;

    void Play();
    // Stops emitting; live particles finish (clear = true removes them too).
    void Stop(bool clear = false);
    void Clear();
    // Emits n particles now.
    void Emit(int count);
    void SetRandomSeed(uint64_t seed) { _rng.InitState(seed); }

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    // Seconds into the current cycle (stops at the duration when not looping).
    float Time() const { return _time; }
    int ParticleCount() const { return int(_particles.size()); }

    // Advances by seconds (the engine does it each frame).
    void Simulate(float seconds);
    void AppendDrawCommands(const Camera& camera, DrawList& out) const;
    uint64_t Sequence() const { return _sequence; }

    struct Particle {
        Vec2 position;  // world, or relative to the object (local simulation)
        Vec2 velocity;
        float age = 0.f, lifetime = 1.f;
        float size = 1.f;
        float rotation = 0.f;
        Color color;
    };
    const std::vector<Particle>& Particles() const { return _particles; }

    // With the room of its first emission: a system made ahead of use allocates nothing
    // when it first plays.
    ParticleSystem() { ReserveParticles(kEnableRoom); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class RenderSystem;
    void Spawn();

    RandomGenerator _rng;
    static constexpr int kEnableRoom = 128;
    void ReserveParticles(int limit = 4096);
    void Begin();  // starts playing
    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0.f;
    double _emitCarry = 0.0;
    uint64_t _sequence = 0;
    size_t _registryIndex = size_t(-1);
};

}  // namespace eng
