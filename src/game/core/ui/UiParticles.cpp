/*
 * Turns the live particles of the particle system on the same object into sprite draw commands,
 * one for each visible particle. It only reads the system; colour and size are worked out from a
 * particle's age at draw time.
 */
#include "game/core/ui/UiParticles.h"

#include "engine/render/ParticleSystem.h"

namespace Korvane::UI {

namespace {

eng::Color Mix(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void UiParticles::Emit(const eng::UiDrawArgs& args) const {
    const auto* system = GetComponent<eng::ParticleSystem>();
    if (!system || system->Particles().empty() || system->look.sprite.empty()) return;
    const eng::Vec3 origin = transform().Position();
    const bool local = system->main.simulationSpace == eng::SimulationSpace::Local;
    for (const eng::ParticleSystem::Particle& p : system->Particles()) {
        const float t = eng::Clamp01(p.age / p.lifetime);
        eng::Color c = p.color * Mix(eng::Color::White(), system->look.endColor, t) * _color;
        c.a *= args.alpha;
        if (c.a <= 0.f) continue;
        // Runs from p.size to p.size * endSize: 20 with endSize 0.5 gives 15 at half life, before
        // args.scale.
        const float size = p.size * (1.f + (system->look.endSize - 1.f) * t) * args.scale;
        if (size <= 0.f) continue;
        const eng::Vec2 screen = local ? origin.xy() + p.position : p.position;
        eng::DrawCmd cmd;
        cmd.kind = eng::DrawKind::Sprite;
        cmd.sortKey = args.sortKey;
        cmd.texture = system->look.sprite;
        // Draw commands measure y from the opposite edge, so y is mirrored and the rotation's sign
        // flips with it.
        cmd.center = {screen.x, float(eng::kLogicalHeight) - screen.y};
        cmd.size = {size, size};
        cmd.rotationDeg = -p.rotation;
        cmd.color = c;
        cmd.blend = system->look.blend;
        cmd.clip = args.clip;
        args.out.Add(std::move(cmd));
    }
}

}  // namespace Korvane::UI
