#pragma once
// What the engine asks the platform to draw in one frame, in logical screen pixels
// (1080 x 1920, origin top-left, y down). The headless platform ignores it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class DrawKind : uint8_t {
    Sprite,     // a procedural texture by name, tinted, rotated about its centre
    FillRect,   // a solid rectangle
    Text,       // one run of text in one style
};

enum class DrawBlend : uint8_t {
    Alpha,     // ordinary transparency
    Additive,  // light adds up: glows, flames, shots
};

struct DrawCmd {
    DrawKind kind = DrawKind::Sprite;
    int sortKey = 0;          // lower draws first; equal keys keep submission order
    std::string texture;      // sprite name (Sprite)
    Vec2 center;              // logical pixels
    Vec2 size;                // logical pixels
    float rotationDeg = 0.f;  // clockwise on screen
    Color color;              // tint (Sprite), fill (FillRect), text colour (Text)
    std::string text;         // UTF-8 (Text)
    int fontSize = 40;        // logical pixels (Text)
    bool bold = false;        // (Text)
    int align = 0;            // -1 left, 0 centre, 1 right within size.x (Text)
    Rect clip{0, 0, 0, 0};    // zero size: no clipping
    DrawBlend blend = DrawBlend::Alpha;  // (Sprite, FillRect)
    float slice = 0.f;        // Sprite: > 0 draws nine-slice, corners of this many texture
                              // pixels kept at this many logical pixels (no rotation)
    uint8_t flip = 0;         // Sprite: bit 0 mirrors left-right, bit 1 top-bottom
    float radialFill = 1.f;   // Sprite: below 1 shows only that share of the sprite, a pie
                              // swept clockwise from 12 o'clock (cooldown rings, timers)
};

class DrawList {
public:
    void Clear() { _cmds.clear(); }
    DrawCmd& Add(DrawCmd cmd) { _cmds.push_back(std::move(cmd)); return _cmds.back(); }
    std::vector<DrawCmd>& Commands() { return _cmds; }
    const std::vector<DrawCmd>& Commands() const { return _cmds; }
    size_t Size() const { return _cmds.size(); }

private:
    std::vector<DrawCmd> _cmds;
};

}  // namespace eng
