#pragma once
// One pass over every canvas: lays the rectangles out (layouts first) and records each
// active UI object in drawing order, bottom first, with its screen rectangle, effective
// alpha, interactability, hit-ability and clip. Rendering, hit testing and UI dumps all
// read the same record.
#include <cstddef>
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

// What the pass brought to an entry from its parent: enough to lay out and record the
// entry's subtree again on its own.
struct UiPassState {
    Rect parentRect;  // parent's content rect, relative to its pivot
    Vec2 o, k;        // parent's local -> screen
    Vec2 visOffset, visScale;
    float alpha;
    bool interactable, blocks;
    bool arranged;  // the parent's layout places its children
    Rect clip;
    int parent;
};

struct UiFrame {
    std::vector<Canvas*> canvases;  // bottom first
    std::vector<UiEntry> entries;
    std::vector<UiPassState> passed;  // one per entry
    std::vector<Graphic*> graphics;
    bool pressScaled = false;  // a pressed widget is drawn scaled (its children's clip follows it)
    void Clear() {
        canvases.clear();
        entries.clear();
        passed.clear();
        graphics.clear();
        pressScaled = false;
    }
};

// Lays out and records every enabled root canvas.
void CollectUi(UiFrame& frame);

// Lays out and records again only the subtrees of the given objects, in the order a whole
// pass would reach them, when nothing but their moves (Transform::NoteUiMove) changed the
// UI since the frame was recorded; objects the frame does not hold are in no pass. False,
// before any of it is done, when that cannot stand for a whole pass (a canvas moved, or
// an object its parent's layout places): then the frame is to be collected afresh.
bool RecollectMovedUi(UiFrame& frame, const GameObject* const* moved, size_t count);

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
