#pragma once
// Draws a sprite of the sprite library at its object's position, rotation and scale in
// the world, seen through the main camera. The size is in world units, or (left at zero)
// the sprite's native pixels over pixels-per-unit. Sprites draw in sorting layers, then
// by order within a layer, then farther (larger z) first, then in the order they were
// enabled.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

class Camera;

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite) : _sprite(std::move(sprite)) {}

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) {
        _sprite = std::move(name);
        _nativeFor = nullptr;
    }
    const Color& GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    void SetAlpha(float a) { _color.a = a; }

    // World units; zero (the default) uses the native size over pixels-per-unit.
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 worldUnits) { _size = worldUnits; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // The size drawn, in world units, before the object's scale.
    Vec2 WorldSize() const;

    int SortingLayer() const { return _sortingLayer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Hidden sprites keep their component enabled (and its Update) but draw nothing.
    bool Visible() const { return _visible; }
    void SetVisible(bool v) { _visible = v; }
    DrawBlend Blend() const { return _blend; }
    void SetBlend(DrawBlend b) { _blend = b; }

    // The draw command for this frame; false when nothing shows (hidden, off screen).
    bool BuildCommand(const Camera& camera, DrawCmd& out) const;
    uint64_t Sequence() const { return _sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _sprite;
    Color _color = Color::White();
    Vec2 _size{0.f, 0.f};
    float _pixelsPerUnit = 100.f;
    int _sortingLayer = 0, _sortingOrder = 0;
    bool _visible = true;
    DrawBlend _blend = DrawBlend::Alpha;
    uint64_t _sequence = 0;
    mutable const void* _nativeFor = nullptr;  // the library the cached native size came from
    mutable Vec2 _native;
    friend class RenderSystem;
    size_t _registryIndex = size_t(-1);
};

}  // namespace eng
