/*
 * Gathers what is to be drawn this frame into one draw list. Sprite renderers and particle systems
 * enter a file-wide registry through Add and leave it through Remove; RenderPhase decides whether
 * the frame needs a list, and Build then appends the world followed by the UI. BuildWorld sorts
 * the visible sources by key, depth and sequence before any of them emits, while BuildUi collects
 * the UI entries afresh and has their graphics emit themselves. The sort keys keep the UI above
 * the world.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/LiveList.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiTree.h"

namespace eng {
namespace {

struct Registry {
    LiveList<SpriteRenderer> sprites;
    LiveList<ParticleSystem> particles;
    // What draws this frame, sorted; kept between frames so a steady frame does not allocate.
    struct Source {
        int key;
        float z;
        uint64_t seq;
        // Exactly one of the two pointers is set, and BuildWorld branches on it; the list is
        // refilled at each build, so neither is used beyond it.
        const SpriteRenderer* sprite;
        const ParticleSystem* particles;
    };
    std::vector<Source> sources;
    UiFrame ui;

    // Room for a busy run from the start, so that these lists do not grow, one new
    // highest count after another, in the middle of a run's frames.
    static constexpr size_t kSpriteRoom = 2048, kParticleRoom = 512;
    Registry() {
        sprites.Reserve(kSpriteRoom);
        particles.Reserve(kParticleRoom);
        sources.reserve(kSpriteRoom + kParticleRoom);
    }
};

Registry& R() {
    static Registry r;
    return r;
}

// Applies an entry's visual offset and scale: offset 10 and scale 2 take x 5, width 20 to x 20,
// width 40.
Rect Map(const UiEntry& e, const Rect& r) {
    const float x0 = e.visOffset.x + e.visScale.x * r.x, y0 = e.visOffset.y + e.visScale.y * r.y;
    return {x0, y0, r.w * e.visScale.x, r.h * e.visScale.y};
}

}  // namespace

void RenderSystem::EnsureInstalled() {
    // With no engine running this does nothing, and the next Add tries again.
    if (!Engine::HasCurrent() || _installed) return;
    Install(Engine::Current());
}

void RenderSystem::Install(Engine&) { _installed = true; }

void RenderSystem::Reset() { _installed = false; }

bool RenderSystem::RenderPhase(Engine& engine) {
    Platform* platform = engine.GetPlatform();
    const bool headless = !platform || platform->IsHeadless();
    const bool requested = _requested;
    // Cleared on each call, so a request lasts for one phase, even one that builds nothing.
    _requested = false;
    // With an interval of 3, frames 0, 3 and 6 draw, and a request can draw one in between.
    const bool draws = !headless && (requested || _drawInterval <= 1 || Time::FrameCount() % _drawInterval == 0);
    if (_installed && (draws || (headless && (_buildHeadless || requested)))) {
        Build(engine.Draw());
        ++_builtFrames;
    }
    return draws;
}

void RenderSystem::SetSpriteLibrary(SpriteLibrary* library) {
    _library = library;
    if (library) RegisterUiSprites(*library);
}

int RenderSystem::WorldSortKey(int layer, int order) {
    // Layers lie 100000 apart and an order reaches at most 49999 either way, so order never
    // crosses layers: layer 1 at -49999 gives 50001, above layer 0 at 49999. The largest key,
    // 200049999, stays below the lowest UI key, 2^29 - 100000.
    return std::clamp(layer, -2000, 2000) * 100000 + std::clamp(order, -49999, 49999);
}

int RenderSystem::UiSortKey(int canvasSortOrder) { return kUiSortBase + std::clamp(canvasSortOrder, -100000, 100000); }

const TextMetrics& RenderSystem::Metrics() {
    if (Engine::HasCurrent())
        if (Platform* p = Engine::Current().GetPlatform()) return p->Metrics();
    return DefaultTextMetrics();
}

void RenderSystem::Add(SpriteRenderer* r) {
    EnsureInstalled();
    R().sprites.Add(r, r->_registryIndex);
}
void RenderSystem::Remove(SpriteRenderer* r) {
    R().sprites.Remove(r, r->_registryIndex, [](SpriteRenderer* s) -> size_t& { return s->_registryIndex; });
}
void RenderSystem::Add(ParticleSystem* p) {
    EnsureInstalled();
    R().particles.Add(p, p->_registryIndex);
}
void RenderSystem::Remove(ParticleSystem* p) {
    R().particles.Remove(p, p->_registryIndex, [](ParticleSystem* s) -> size_t& { return s->_registryIndex; });
}

void RenderSystem::Build(DrawList& out) {
    BuildWorld(out);
    BuildUi(out);
}

void RenderSystem::BuildWorld(DrawList& out) {
    Registry& r = R();
    const Camera* camera = Camera::Main();
    // Without a main camera the world is left out, but Build still goes on to the UI.
    if (!camera) return;
    // Sort what draws (a particle system's particles share its place), then emit in order.
    r.sources.clear();
    for (const SpriteRenderer* s : r.sprites.Items()) {
        if (!s->IsAlive() || !s->IsActiveAndEnabled() || !s->Visible() || s->Sprite().empty() || s->GetColor().a <= 0.f) continue;
        r.sources.push_back({WorldSortKey(s->SortingLayer(), s->SortingOrder()), s->transform().Position().z, s->Sequence(), s, nullptr});
    }
    for (const ParticleSystem* p : r.particles.Items()) {
        if (!p->IsAlive() || !p->IsActiveAndEnabled() || p->ParticleCount() == 0) continue;
        r.sources.push_back({WorldSortKey(p->look.sortingLayer, p->look.sortingOrder), p->transform().Position().z, p->Sequence(), nullptr, p});
    }
    std::sort(r.sources.begin(), r.sources.end(), [](const Registry::Source& a, const Registry::Source& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.z != b.z) return a.z > b.z;  // farther first
        // std::sort does not keep the order of equals, so the sequence settles ties the same way
        // each frame.
        return a.seq < b.seq;
    });
    DrawCmd cmd;
    for (const Registry::Source& src : r.sources) {
        if (src.sprite) {
            if (src.sprite->BuildCommand(*camera, cmd)) {
                out.Add(std::move(cmd));
                // The moved-from command has unspecified contents, so the next sprite starts from
                // a default one.
                cmd = DrawCmd{};
            }
        } else {
            src.particles->AppendDrawCommands(*camera, out);
        }
    }
}

void RenderSystem::BuildUi(DrawList& out) {
    Registry& r = R();
    CollectUi(r.ui);
    const TextMetrics& metrics = Metrics();
    for (const UiEntry& e : r.ui.entries) {
        if (e.graphicCount == 0 || e.alpha <= 0.f) continue;
        const Rect shown = Map(e, e.world);
        // A clip of no width means the entry is not clipped, and the empty Rect passes that on.
        const Rect clip = e.clip.w > 0.f ? ToScreenRect(e.clip) : Rect{};
        if (clip.w > 0.f) {
            const Rect seen = Intersect(clip, ToScreenRect(shown));
            if (seen.w <= 0.f || seen.h <= 0.f) continue;  // scrolled out of its viewport
        }
        Color tint = Color::White();
        if (e.selectable) tint = e.selectable->StateTint(e.interactable && e.selectable->Interactable());
        UiDrawArgs args{out, UiSortKey(r.ui.canvases[size_t(e.canvas)]->SortOrder()), ToScreenRect(shown),
                        e.scale * e.visScale.y, clip, e.alpha, tint, metrics};
        // An entry's graphics are a contiguous run in the frame's shared array.
        for (uint32_t g = 0; g < e.graphicCount; ++g) r.ui.graphics[e.firstGraphic + g]->Emit(args);
    }
}

}  // namespace eng
