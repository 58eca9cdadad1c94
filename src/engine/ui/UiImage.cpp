/*
 * Turns an image's state and the rectangle, tint, alpha and clip handed to it into at most one
 * draw command. Emit drops what cannot show, fits the sprite, applies the fill, then picks a flat
 * rectangle or a sprite command and tests the clip last.
 */
#include "engine/ui/UiImage.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void UiImage::Emit(const UiDrawArgs& a) const {
    Color c = _color * a.tint;
    c.a *= a.alpha;
    if (c.a <= 0.f || a.rect.w <= 0.f || a.rect.h <= 0.f) return;
    if (_fillMethod != FillMethod::None && _fillAmount <= 0.f) return;
    Rect r = a.rect;
    if (_preserveAspect && !_sprite.empty()) {
        if (const SpriteLibrary* lib = RenderSystem::Sprites()) {
            const Vec2 native = lib->NativeSize(_sprite);
            if (native.x > 0.f && native.y > 0.f) {
                // The smaller ratio fits the whole sprite: a 50 by 100 sprite in a 200 by 100 box
                // gets s = 1 and is centred at an offset of 75.
                const float s = std::min(r.w / native.x, r.h / native.y);
                const Vec2 size{native.x * s, native.y * s};
                r = {r.x + (r.w - size.x) * 0.5f, r.y + (r.h - size.y) * 0.5f, size.x, size.y};
            }
        }
    }
    Rect clip = a.clip;
    // Linear fills: a plain rectangle shrinks; a sprite is clipped so its look stays.
    Rect shown = r;
    if (_fillMethod == FillMethod::Horizontal) {
        shown.w = r.w * _fillAmount;
    } else if (_fillMethod == FillMethod::Vertical) {
        shown.h = r.h * _fillAmount;
        shown.y = r.y + r.h - shown.h;  // from the bottom up
    }
    const bool linearFill = _fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical;

    DrawCmd cmd;
    cmd.sortKey = a.sortKey;
    cmd.color = c;
    cmd.blend = _blend;
    if (_sprite.empty() && _fillMethod != FillMethod::Radial) {
        cmd.kind = DrawKind::FillRect;
        cmd.center = shown.Center();
        cmd.size = {shown.w, shown.h};
    } else {
        cmd.kind = DrawKind::Sprite;
        // A radial fill is set only on the sprite command, so an image without a sprite borrows
        // the white texture for it.
        cmd.texture = _sprite.empty() ? "ui/white" : _sprite;
        cmd.center = r.Center();
        cmd.size = {r.w, r.h};
        cmd.slice = _slice * a.scale;
        if (_fillMethod == FillMethod::Radial) cmd.radialFill = _fillAmount;
        if (linearFill && _fillAmount < 1.f) {
            clip = clip.w > 0.f && clip.h > 0.f ? Intersect(clip, shown) : shown;
            // A clip of zero size means none, so an empty intersection has to end here or the
            // whole sprite would be drawn.
            if (clip.w <= 0.f || clip.h <= 0.f) return;
        }
    }
    if (clip.w > 0.f && clip.h > 0.f) {
        const Rect seen = Intersect(clip, {cmd.center.x - cmd.size.x * 0.5f, cmd.center.y - cmd.size.y * 0.5f, cmd.size.x, cmd.size.y});
        if (seen.w <= 0.f || seen.h <= 0.f) return;  // wholly clipped away
    }
    cmd.clip = clip;
    a.out.Add(std::move(cmd));
}

}  // namespace eng
