/*
 * Turns a component's transform and settings into one sprite draw command in screen pixels.
 * BuildCommand takes its size from WorldSize, drops what cannot show and fills the command;
 * enabling and disabling add the component to RenderSystem and remove it again.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

Vec2 SpriteRenderer::WorldSize() const {
    if (_size.x > 0.f && _size.y > 0.f) return _size;
    if (const SpriteLibrary* lib = RenderSystem::Sprites()) {
        // A found size is looked up again only when the library differs or SetSprite has cleared
        // the cache.
        if (_nativeFor != lib) {
            _native = lib->NativeSize(_sprite);
            _nativeFor = _native.x > 0.f ? lib : nullptr;  // an unknown name is asked again
        }
        if (_native.x > 0.f) return _native / _pixelsPerUnit;
    }
    return {1.f, 1.f};
}

bool SpriteRenderer::BuildCommand(const Camera& camera, DrawCmd& cmd) const {
    if (!_visible || _sprite.empty() || _color.a <= 0.f) return false;
    const Transform& t = transform();
    const Vec3 scale = t.LossyScale();
    const Vec2 world = WorldSize();
    const float ppu = camera.PixelsPerUnit();
    const Vec2 px{world.x * std::fabs(scale.x) * ppu, world.y * std::fabs(scale.y) * ppu};
    if (px.x <= 0.f || px.y <= 0.f) return false;
    const Vec3 sp = camera.WorldToScreenPoint(t.Position());
    // Flipping y reverses the sense of turning, hence the negated rotation below.
    const Vec2 centre{sp.x, camera.pixelHeight - sp.y};
    // Half the diagonal bounds the sprite at any rotation: 60 by 80 pixels gives 50.
    const float reach = 0.5f * std::sqrt(px.x * px.x + px.y * px.y);
    if (centre.x + reach < 0.f || centre.x - reach > camera.pixelWidth || centre.y + reach < 0.f ||
        centre.y - reach > camera.pixelHeight)
        return false;
    cmd.kind = DrawKind::Sprite;
    cmd.sortKey = RenderSystem::WorldSortKey(_sortingLayer, _sortingOrder);
    cmd.texture = _sprite;
    cmd.center = centre;
    cmd.size = px;
    cmd.rotationDeg = -t.Rotation();
    cmd.color = _color;
    cmd.blend = _blend;
    // The size used absolute scales, so mirroring travels here: 1 for x, 2 for y, 3 for both.
    cmd.flip = uint8_t((scale.x < 0.f ? 1 : 0) | (scale.y < 0.f ? 2 : 0));
    return true;
}

void SpriteRenderer::OnEnable() {
    _sequence = RenderSystem::NextSequence();
    RenderSystem::Add(this);
}

void SpriteRenderer::OnDisable() { RenderSystem::Remove(this); }

}  // namespace eng
