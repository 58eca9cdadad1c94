/*
 * Keeps the list of enabled canvases and gives the UI passes its top-level ones in drawing order.
 * A canvas joins the list in OnEnable, which also makes sure that drawing and touch input are
 * installed, and leaves it in OnDisable. Both note a UI change, so that a recorded UI frame is not
 * reused with the old set.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {
LiveList<Canvas>& EnabledCanvases() {
    static LiveList<Canvas> list;
    return list;
}
uint64_t g_sequence = 0;

// The walk starts at the parent, so the object's own canvas does not count; nor does a disabled
// canvas further up.
bool InsideAnotherCanvas(const GameObject* o) {
    for (const GameObject* p = o->Parent(); p; p = p->Parent())
        if (const Canvas* c = p->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return true;
    return false;
}
}  // namespace

void Canvas::Roots(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : EnabledCanvases().Items())
        if (c->IsAlive() && !InsideAnotherCanvas(c->gameObject())) out.push_back(c);
    // A handful of canvases: an insertion sort keeps equal ones in order and needs no buffer.
    const auto before = [](const Canvas* a, const Canvas* b) {
        if (a->_sortOrder != b->_sortOrder) return a->_sortOrder < b->_sortOrder;
        // Each enabling takes a new number, so a canvas switched off and on again goes above
        // others of equal order.
        return a->_sequence < b->_sequence;
    };
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        for (; j > 0 && before(c, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

// Writes only when the canvas is off centre (540, 960), so repeated passes leave a placed canvas
// untouched.
void Canvas::PlaceOnScreen() {
    Transform& t = transform();
    const Vec3 centre{0.5f * float(kLogicalWidth), 0.5f * float(kLogicalHeight), t.LocalPosition().z};
    if (gameObject()->Parent()) {
        if (t.Position().xy() != centre.xy()) t.SetPosition(centre);
    } else if (t.LocalPosition() != centre) {
        t.SetLocalPosition(centre);
    }
}

void Canvas::Awake() { PlaceOnScreen(); }

void Canvas::OnEnable() {
    _sequence = ++g_sequence;
    EnabledCanvases().Add(this);
    Transform::NoteUiChange();
    RenderSystem::EnsureInstalled();
    EventSystem::EnsureInstalled();
}

void Canvas::OnDisable() {
    EnabledCanvases().Remove(this);
    Transform::NoteUiChange();
}

}  // namespace eng
