/*
 * Runs a particle emitter and turns its particles into sprite draw commands. Enabling reserves
 * room, registers the system with RenderSystem and may start a cycle; Update then feeds a time
 * step to Simulate, which ages and moves the living before it emits new ones through Emit and
 * Spawn. They share one particle vector, which AppendDrawCommands only reads. Playing and emitting
 * are separate flags, so a one-shot system keeps playing until its last particle dies.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"

namespace eng {
namespace {
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleSystem::Awake() { _rng.InitState(Random::Shared().NextBits()); }

void ParticleSystem::OnEnable() {
    ReserveParticles(kEnableRoom);
    _sequence = RenderSystem::NextSequence();
    RenderSystem::Add(this);
    if (main.playOnAwake) Begin();
}

void ParticleSystem::OnDisable() {
    RenderSystem::Remove(this);
    Stop(true);
}

void ParticleSystem::Update() { Simulate(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

// Room for the system's particles, taken when it is enabled or played (as its effect's
// object is made or comes out of its pool), not in the frame of its first particle: up to
// `limit`, for a system is enabled as it is added, before its maximum is set, and most
// leave the default maximum far above what they ever hold. A system that holds more
// takes the rest of its maximum at once, the first time it needs it.
void ParticleSystem::ReserveParticles(int limit) {
    // A negative maximum counts as 0, and the room never shrinks here. With a maximum of 1000 an
    // early call takes 128 and the one from a full Spawn takes 1000; beyond the default limit of
    // 4096, push_back grows the vector itself.
    const size_t room = size_t(std::clamp(main.maxParticles, 0, limit));
    if (_particles.capacity() < room) _particles.reserve(room);
}

void ParticleSystem::Play() {
    ReserveParticles(kEnableRoom);
    Begin();
}

void ParticleSystem::Begin() {
    // Playing again while still emitting changes nothing, but once emission has ended it restarts
    // the cycle at 0 and leaves living particles alone.
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _time = 0.f;
    _emitCarry = 0.0;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // A full system drops the new particle rather than replace an old one, and draws no random
    // numbers for it.
    if (int(_particles.size()) >= std::max(0, main.maxParticles)) return;
    if (_particles.size() == _particles.capacity()) ReserveParticles();
    const Transform& t = transform();
    const Vec2 up = Rotate({0.f, 1.f}, t.Rotation());
    Particle p;
    float spread = 0.f;
    Vec2 offset;
    switch (shape.shape) {
        case ParticleShape::Point: spread = _rng.Range(-180.f, 180.f); break;
        case ParticleShape::Circle: {
            spread = _rng.Range(-180.f, 180.f);
            offset = Rotate(up, spread) * _rng.Range(0.f, std::max(0.f, shape.radius));
            break;
        }
        case ParticleShape::Cone: {
            spread = _rng.Range(-shape.angle, shape.angle);
            const Vec2 right{up.y, -up.x};
            offset = right * _rng.Range(-shape.radius, shape.radius);
            break;
        }
    }
    const Vec2 dir = Rotate(up, spread);
    // The order of these picks is part of a seeded run: moving one, or giving a range to a
    // constant, shifts the random numbers that later picks get.
    p.velocity = dir * main.startSpeed.Pick(_rng);
    p.position = main.simulationSpace == SimulationSpace::World ? t.Position().xy() + offset : offset;
    // The floor keeps age / lifetime in AppendDrawCommands from dividing by zero.
    p.lifetime = std::max(0.001f, main.startLifetime.Pick(_rng));
    p.size = main.startSize.Pick(_rng);
    p.rotation = main.startRotation.Pick(_rng);
    p.color = main.randomBetweenColors ? LerpColor(main.startColor, main.startColorB, _rng.Value()) : main.startColor;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    // Age and move what lives.
    const float fall = main.gravityModifier * 9.81f * dt;
    // Survivors are packed towards the front in place, in their old order; w never passes r, so
    // nothing unread is overwritten.
    size_t w = 0;
    for (size_t r = 0; r < _particles.size(); ++r) {
        Particle p = _particles[r];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        _particles[w++] = p;
    }
    _particles.resize(w);

    if (_playing && _emitting) {
        const float duration = std::max(0.001f, main.duration);
        // Emission over [from, to) of one cycle; a loop that wraps does the rest next cycle.
        auto emitSpan = [&](float from, float to) {
            if (!emission.enabled || to <= from) return;
            // The fraction left over carries into the next step: at 10 per second, steps of 0.25 s
            // add 2.5 each, so 2 come out, then 3 from the 3.0 reached next.
            _emitCarry += double(std::max(0.f, emission.rateOverTime)) * double(to - from);
            const int n = int(_emitCarry);
            _emitCarry -= n;
            Emit(n);
            for (const ParticleBurst& b : emission.bursts) {
                // Zero cycles becomes a huge count that the break below ends: from time 1 at
                // interval 2 in a 5 s cycle, bursts fall at 1 and 3.
                const int cycles = b.cycles <= 0 ? 1 << 20 : b.cycles;
                for (int k = 0; k < cycles; ++k) {
                    const float at = b.time + float(k) * std::max(0.0001f, b.interval);
                    if (at >= duration || at >= to) break;
                    if (at >= from) Emit(b.count);
                }
            }
        };
        float remaining = dt;
        // A long step is cut at cycle ends: 12 s from time 0 in a looping 5 s cycle gives spans of
        // 5, 5 and 2.
        while (remaining > 0.f && _emitting) {
            const float step = std::min(remaining, duration - _time);
            emitSpan(_time, _time + step);
            _time += step;
            remaining -= step;
            if (_time >= duration - 1e-6f) {
                if (main.loop) {
                    _time = 0.f;
                } else {
                    _time = duration;
                    _emitting = false;
                }
            }
        }
    }
    if (_playing && !_emitting && !main.loop && _particles.empty()) _playing = false;
}

void ParticleSystem::AppendDrawCommands(const Camera& camera, DrawList& out) const {
    if (_particles.empty() || look.sprite.empty()) return;
    const Vec3 origin = transform().Position();
    const bool local = main.simulationSpace == SimulationSpace::Local;
    const float ppu = camera.PixelsPerUnit();
    const int key = RenderSystem::WorldSortKey(look.sortingLayer, look.sortingOrder);
    for (const Particle& p : _particles) {
        const float t = Clamp01(p.age / p.lifetime);
        const Color c = p.color * LerpColor(Color::White(), look.endColor, t);
        if (c.a <= 0.f) continue;
        const float size = p.size * Lerp(1.f, look.endSize, t) * ppu;
        if (size <= 0.f) continue;
        const Vec2 world = local ? origin.xy() + p.position : p.position;
        const Vec3 sp = camera.WorldToScreenPoint({world.x, world.y, origin.z});
        const Vec2 centre{sp.x, camera.pixelHeight - sp.y};
        // A square turned by 45 degrees reaches about 0.71 of its size from its centre, so a
        // margin of the full size culls none that still shows.
        if (centre.x + size < 0.f || centre.x - size > camera.pixelWidth || centre.y + size < 0.f ||
            centre.y - size > camera.pixelHeight)
            continue;
        DrawCmd cmd;
        cmd.kind = DrawKind::Sprite;
        cmd.sortKey = key;
        cmd.texture = look.sprite;
        cmd.center = centre;
        cmd.size = {size, size};
        // Flipping y reverses the sense of a turn, hence the minus.
        cmd.rotationDeg = -p.rotation;
        cmd.color = c;
        cmd.blend = look.blend;
        out.Add(std::move(cmd));
    }
}

}  // namespace eng
