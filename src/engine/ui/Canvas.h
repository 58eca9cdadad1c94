#pragma once
// The root of a UI tree, and the components that shape a subtree: fade groups, clipping
// masks and the panel tag that automation reads.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

// A screen-space canvas: its object becomes a 1080 x 1920 rectangle over the whole
// logical screen, drawn above the world. Canvases of higher sort order draw (and take
// touches) above lower ones; within a canvas, later children draw above earlier ones.
class Canvas final : public UiBehaviour {
public:
    uint32_t UiKinds() const override { return kUiCanvas; }

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) {
        _sortOrder = order;
        Transform::NoteUiChange();
    }

    // Enabled canvases that are not inside another canvas, bottom first.
    static void Roots(std::vector<Canvas*>& out);  // fills out (kept by the caller between frames)
    // The canvas rectangle relative to its centre.
    static Rect ScreenRectLocal() {
        return {-0.5f * float(kLogicalWidth), -0.5f * float(kLogicalHeight), float(kLogicalWidth), float(kLogicalHeight)};
    }
    // Puts the canvas object at the screen centre, unscaled (done each UI pass).
    void PlaceOnScreen();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortOrder = 0;
    uint64_t _sequence = 0;
};

// Fades a subtree: alphas multiply down the tree. Not interactable: no widget below takes
// input (they show disabled). Not blocking: nothing below is hit at all. A group faded
// to alpha 0 that is also not interactable takes no input either.
class CanvasGroup final : public UiBehaviour {
public:
    uint32_t UiKinds() const override { return kUiGroup; }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) {
        _alpha = Clamp01(alpha);
        Transform::NoteUiChange();
    }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) {
        _interactable = v;
        Transform::NoteUiChange();
    }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) {
        _blocksRaycasts = v;
        Transform::NoteUiChange();
    }

private:
    float _alpha = 1.f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

// Clips the drawing of its children to its rectangle (scroll views).
class RectMask final : public UiBehaviour {
public:
    uint32_t UiKinds() const override { return kUiMask; }
};

// Marks a UI subtree as a named panel (a screen) for automation: UI dumps list the
// visible panels with their labels and buttons.
class UiPanelTag final : public UiBehaviour {
public:
    explicit UiPanelTag(std::string name = {}) : _name(std::move(name)) {}
    uint32_t UiKinds() const override { return kUiPanel; }
    const std::string& PanelName() const { return _name; }
    void SetPanelName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

}  // namespace eng
