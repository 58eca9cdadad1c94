/*
 * Walks the object trees under the canvases depth first and writes one flat record of them, which
 * hit testing reads. The walker hands each parent's result down as a state and stores that state
 * beside the entry, so that a moved subtree can be redone alone. RecollectMovedUi redoes such
 * subtrees in a scratch frame and copies them back over the same index ranges. The order matters
 * throughout: parents come before children, and later entries lie on top.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {
namespace {

struct Parts {
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    Selectable* selectable = nullptr;
    LayoutGroup* layout = nullptr;
    UiPanelTag* panel = nullptr;
    bool mask = false;
};

// Sorts an object's live components by their kind bits and appends its graphics to the shared
// list. The rect counts even when disabled, the other kinds only when active and enabled. Of
// several selectables the first wins; of several groups, layouts or panels the last.
Parts Classify(GameObject* o, std::vector<Graphic*>& graphics) {
    Parts p;
    for (const auto& c : o->Components()) {
        if (!c || !c->IsAlive()) continue;
        auto* ui = c->AsUi();
        if (!ui) continue;
        const uint32_t k = ui->UiKinds();
        if (k & kUiRect) {
            p.rect = static_cast<RectTransform*>(ui);
            continue;
        }
        if (!ui->IsActiveAndEnabled()) continue;
        if (k & kUiGroup) p.group = static_cast<CanvasGroup*>(ui);
        if (k & kUiGraphic) graphics.push_back(static_cast<Graphic*>(ui));
        if ((k & kUiSelectable) && !p.selectable) p.selectable = static_cast<Selectable*>(ui);
        if (k & kUiLayout) p.layout = static_cast<LayoutGroup*>(ui);
        if (k & kUiPanel) p.panel = static_cast<UiPanelTag*>(ui);
        if (k & kUiMask) p.mask = true;
    }
    return p;
}

// Maps a local rectangle by offset o and scale k. The corners are sorted because a negative scale
// swaps them: o = 10, k = -1, x = 0, w = 5 gives 10 and 5, hence x = 5 and w = 5.
Rect MapRect(Vec2 o, Vec2 k, const Rect& r) {
    const float x0 = o.x + k.x * r.x, x1 = o.x + k.x * (r.x + r.w);
    const float y0 = o.y + k.y * r.y, y1 = o.y + k.y * (r.y + r.h);
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

using State = UiPassState;

struct Walker {
    UiFrame& f;
    int canvas;
    std::vector<RectTransform*> kids;
    // Where the frame's entries and graphics start in the frame they are recorded for (a
    // subtree recorded again goes back in its place).
    int entryBase = 0;
    uint32_t graphicBase = 0;

    void Visit(GameObject* o, const State& s, bool isCanvas) {
        o->transform().MarkInUi();
        UiEntry e;
        e.object = o;
        e.canvas = canvas;
        e.parent = s.parent;
        // Taken before Classify appends to the list; the difference afterwards is this object's
        // count.
        e.firstGraphic = graphicBase + uint32_t(f.graphics.size());
        Parts p = Classify(o, f.graphics);
        e.graphicCount = graphicBase + uint32_t(f.graphics.size()) - e.firstGraphic;
        e.rect = p.rect;
        e.selectable = p.selectable;
        e.panel = p.panel;

        Rect local;
        Vec2 lp, ls;
        if (isCanvas) {
            local = Canvas::ScreenRectLocal();
            lp = {0.5f * float(kLogicalWidth), 0.5f * float(kLogicalHeight)};
            ls = {1.f, 1.f};
        } else {
            const Vec3 scale = o->transform().LocalScale();
            ls = {scale.x, scale.y};
            if (p.rect) {
                local = p.rect->LayoutIn(s.parentRect);
                lp = o->transform().LocalPosition().xy();
            } else {
                // A plain object covers its parent's area, so the parent rectangle is taken back
                // through its own position and scale. With x = -100, w = 200, position 20 and
                // scale 2, the local x is -60 and w is 100. A scale of 0 gives 0 instead of a
                // division.
                lp = o->transform().LocalPosition().xy();
                auto div = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
                local = {div(s.parentRect.x - lp.x, ls.x), div(s.parentRect.y - lp.y, ls.y), div(s.parentRect.w, std::fabs(ls.x)),
                         div(s.parentRect.h, std::fabs(ls.y))};
            }
        }
        Vec2 o2{s.o.x + s.k.x * lp.x, s.o.y + s.k.y * lp.y};
        Vec2 k2{s.k.x * ls.x, s.k.y * ls.y};
        if (isCanvas) {
            o2 = lp;
            k2 = ls;
        }

        // Layouts place the children first; a layout that resizes its own element is laid
        // out again in its parent.
        if (p.layout && p.rect) {
            // One buffer serves the whole recursion; this works because Arrange is done with it
            // before the first child is visited.
            kids.clear();
            for (GameObject* child : o->Children())
                if (child->ActiveInHierarchy())
                    if (auto* rt = child->GetComponent<RectTransform>()) kids.push_back(rt);
            if (p.layout->Arrange(*p.rect, {local.w, local.h}, kids)) local = p.rect->LayoutIn(s.parentRect);
        }

        e.world = MapRect(o2, k2, local);
        e.scale = std::fabs(k2.y);
        float alpha = s.alpha;
        bool interactable = s.interactable, blocks = s.blocks;
        if (p.group) {
            alpha *= p.group->Alpha();
            interactable = interactable && p.group->Interactable();
            blocks = blocks && p.group->BlocksRaycasts();
        }
        e.alpha = alpha;
        e.interactable = interactable;
        // An object that is both fully transparent and not interactable lets touches through; a
        // transparent one that is still interactable can take them.
        e.hittable = blocks && !(alpha <= 0.f && !interactable);

        Vec2 visOffset = s.visOffset, visScale = s.visScale;
        if (p.selectable) {
            const float ps = p.selectable->PressScale();
            if (ps != 1.f) {
                f.pressScaled = true;
                // Scales about the widget's centre: with c = 100 and ps = 0.9 the offset is 10,
                // and 10 + 0.9 * 100 is 100 again. The offset needs the parent's visScale, so it
                // is worked out before that is multiplied.
                const Vec2 c = e.world.Center();
                // parent ∘ (c + ps (x - c))
                visOffset = {visOffset.x + visScale.x * (c.x - ps * c.x), visOffset.y + visScale.y * (c.y - ps * c.y)};
                visScale = visScale * ps;
            }
        }
        e.visOffset = visOffset;
        e.visScale = visScale;
        e.clip = s.clip;
        Rect childClip = s.clip;
        if (p.mask) {
            const Rect shown = MapRect(visOffset, visScale, e.world);
            childClip = (s.clip.w > 0.f && s.clip.h > 0.f) ? Intersect(s.clip, shown) : shown;
            // Zero size would read as no clip and show the children whole, so an empty
            // intersection becomes a sliver.
            if (childClip.w <= 0.f || childClip.h <= 0.f) childClip = {shown.x, shown.y, 0.001f, 0.001f};
        }

        const int index = entryBase + int(f.entries.size());
        // Pushed before the children are visited, so a subtree is one unbroken run that starts
        // with its head. passed gets the incoming state, not the one made for the children, and
        // stays parallel to entries.
        f.entries.push_back(e);
        f.passed.push_back(s);
        const bool arranges = p.layout && p.rect;
        State cs{local, o2, k2, visOffset, visScale, alpha, interactable, blocks, arranges, childClip, index};
        for (GameObject* child : o->Children())
            if (child->ActiveSelf() && child->IsAlive()) Visit(child, cs, false);
    }
};

// Where a subtree is recorded again before it goes back in its frame. It keeps the room
// of the largest frame collected, so that mending a frame allocates nothing.
UiFrame& Scratch() {
    static UiFrame scratch;
    return scratch;
}

void KeepRoomFor(const UiFrame& frame) {
    UiFrame& scratch = Scratch();
    scratch.entries.reserve(frame.entries.capacity());
    scratch.passed.reserve(frame.passed.capacity());
    scratch.graphics.reserve(frame.graphics.capacity());
}

}  // namespace

void CollectUi(UiFrame& frame) {
    frame.Clear();
    Canvas::Roots(frame.canvases);
    for (size_t i = 0; i < frame.canvases.size(); ++i) {
        Canvas* c = frame.canvases[i];
        GameObject* o = c->gameObject();
        if (!o->ActiveInHierarchy()) continue;
        c->PlaceOnScreen();
        Walker w{frame, int(i), {}};
        State root{Canvas::ScreenRectLocal(), {0, 0}, {1, 1}, {0, 0}, {1, 1}, 1.f, true, true, false, {}, -1};
        w.Visit(o, root, true);
    }
    KeepRoomFor(frame);
}

bool RecollectMovedUi(UiFrame& frame, const GameObject* const* moved, size_t count) {
    // The entries of the moved objects, in the order of the pass.
    constexpr size_t kRoom = 32;
    if (count > kRoom) return false;
    int starts[kRoom];
    size_t n = 0;
    for (size_t m = 0; m < count; ++m)
        for (size_t i = 0; i < frame.entries.size(); ++i) {
            if (frame.entries[i].object != moved[m]) continue;
            const UiPassState& s = frame.passed[i];
            // A canvas has no parent state to start from, and a child placed by a layout depends
            // on its siblings. Nothing has been written yet, so the frame is still intact.
            if (s.parent < 0 || s.arranged) return false;
            starts[n++] = int(i);
            break;
        }
    std::sort(starts, starts + n);
    UiFrame& scratch = Scratch();
    int done = -1;  // the end of the last subtree recorded again
    for (size_t m = 0; m < n; ++m) {
        const int first = starts[m];
        // The starts are sorted, so nested and repeated objects fall in a finished range: with 5
        // redone up to 10, a start of 7 is skipped.
        if (first < done) continue;  // inside a subtree recorded again already
        // Descendants follow directly and have a parent index of at least first; the first entry
        // with a smaller one ends the subtree.
        int end = first + 1;
        while (end < int(frame.entries.size()) && frame.entries[size_t(end)].parent >= first) ++end;
        const UiEntry& head = frame.entries[size_t(first)];
        const uint32_t firstGraphic = head.firstGraphic;
        const uint32_t endGraphic =
            end < int(frame.entries.size()) ? frame.entries[size_t(end)].firstGraphic : uint32_t(frame.graphics.size());
        scratch.Clear();
        // The bases turn the new parent and graphic indices into those of the frame, so the
        // entries can be copied back unchanged.
        Walker w{scratch, head.canvas, {}, first, firstGraphic};
        const UiPassState s = frame.passed[size_t(first)];
        w.Visit(head.object, s, false);
        // Nothing but moves changed, so the subtree holds what it held; should it not, the
        // frame is taken afresh (a pass over what was laid out just now changes nothing).
        if (scratch.entries.size() != size_t(end - first) || scratch.graphics.size() != endGraphic - firstGraphic) {
            CollectUi(frame);
            return true;
        }
        std::copy(scratch.entries.begin(), scratch.entries.end(), frame.entries.begin() + first);
        std::copy(scratch.passed.begin(), scratch.passed.end(), frame.passed.begin() + first);
        std::copy(scratch.graphics.begin(), scratch.graphics.end(), frame.graphics.begin() + std::ptrdiff_t(firstGraphic));
        frame.pressScaled = frame.pressScaled || scratch.pressScaled;
        done = end;
    }
    scratch.Clear();
    return true;
}

// Runs the walker for what LayoutIn and Arrange do and throws the record away. It has its own
// static frame, apart from the one for moved subtrees.
void LayoutUi(GameObject* root) {
    if (!root || !root->ActiveInHierarchy()) return;
    static UiFrame scratch;
    scratch.Clear();
    const GameObject* parent = root->Parent();
    const Rect parentRect = parent ? RectTransform::ContentRectOf(parent) : Canvas::ScreenRectLocal();
    Walker w{scratch, 0, {}};
    State s{parentRect, {0, 0}, {1, 1}, {0, 0}, {1, 1}, 1.f, true, true, false, {}, -1};
    w.Visit(root, s, root->GetComponent<Canvas>() != nullptr && !parent);
    scratch.Clear();
}

// Goes from the last entry to the first, so what is drawn on top is asked first. An entry counts
// if its widget can take the touch or one of its graphics is a raycast target; otherwise the
// search goes on beneath it.
UiHit RaycastUi(const UiFrame& f, Vec2 p) {
    for (int i = int(f.entries.size()) - 1; i >= 0; --i) {
        const UiEntry& e = f.entries[size_t(i)];
        if (!e.hittable || !e.world.Contains(p)) continue;
        if (e.clip.w > 0.f && e.clip.h > 0.f && !e.clip.Contains(p)) continue;
        const bool takes = e.selectable && e.interactable && e.selectable->Interactable();
        bool blocks = false;
        if (!takes)
            for (uint32_t g = 0; g < e.graphicCount && !blocks; ++g) blocks = f.graphics[e.firstGraphic + g]->RaycastTarget();
        if (!takes && !blocks) continue;
        UiHit hit;
        hit.entry = i;
        if (takes) {
            hit.handler = e.selectable;
            return hit;
        }
        // A hit graphic passes the touch to the nearest ancestor able to take it, as with a label
        // on a button; without one the handler stays null.
        for (int a = e.parent; a >= 0; a = f.entries[size_t(a)].parent) {
            const UiEntry& up = f.entries[size_t(a)];
            if (up.selectable && up.interactable && up.selectable->Interactable()) {
                hit.handler = up.selectable;
                break;
            }
        }
        return hit;
    }
    return {};
}

}  // namespace eng
