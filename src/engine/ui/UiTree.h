#pragma once
// One pass over every canvas: lays the rectangles out (layouts first) and records each
// active UI object in drawing order, bottom first, with its screen rectangle, effective
// alpha, interactability, hit-ability and clip. Rendering, hit testing and UI dumps all
// read the same record.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Selectable;
class UiPanelTag;

struct UiEntry {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;     // null for a plain object
    Selectable* selectable = nullptr;  // enabled widget on this object
    UiPanelTag* panel = nullptr;
    uint32_t firstGraphic = 0, graphicCount = 0;  // into UiFrame::graphics
    Rect world;            // bottom-left origin, y up (as laid out, before press scaling)
    Rect clip;             // bottom-left origin; zero size: none
    Vec2 visOffset{0, 0};  // press scaling as drawn: p' = visOffset + visScale * p
    Vec2 visScale{1, 1};
    float scale = 1.f;     // accumulated transform scale (fonts)
    float alpha = 1.f;     // product of the canvas groups above and here
    bool interactable = true;  // every canvas group above interactable
    bool hittable = true;      // may take touches at all
    int canvas = 0;            // index into UiFrame::canvases
    int parent = -1;           // entry index of the parent, -1 for a canvas
};

struct UiFrame {
    std::vector<Canvas*> canvases;  // bottom first
    std::vector<UiEntry> entries;
    std::vector<Graphic*> graphics;
    bool pressScaled = false;  // a pressed widget is drawn scaled (its children's clip follows it)
    void Clear() {
        canvases.clear();
        entries.clear();
        graphics.clear();
        pressScaled = false;
    }
};

// Lays out and records every enabled root canvas.
void CollectUi(UiFrame& frame);

// Lays out one subtree now (layouts included), as the next UI pass would.
void LayoutUi(GameObject* root);

// The topmost entry that a screen point (bottom-left origin) hits, and the widget that
// takes the touch there (null when what was hit only blocks). -1: nothing was hit.
struct UiHit {
    int entry = -1;
    Selectable* handler = nullptr;
};
UiHit RaycastUi(const UiFrame& frame, Vec2 screenPoint);

}  // namespace eng
