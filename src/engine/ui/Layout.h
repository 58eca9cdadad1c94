#pragma once
// Simple layouts that place an element's active children: a column, a row and a grid.
// They run in every UI pass before the children are laid out, so adding, removing or
// hiding a child re-flows the list. With fit-content on, the element's own height (the
// content of a scroll view) grows with its children.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

class RectTransform;

struct Padding {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

class LayoutGroup : public UiBehaviour {
public:
    uint32_t UiKinds() const override { return kUiLayout; }

    Padding padding;
    float spacing = 0.f;
    HAlign childAlignment = HAlign::Center;  // across the flow
    bool fitContent = false;                 // resize own height to the children

    // Places the children inside the element's size; true when it changed that size.
    virtual bool Arrange(RectTransform& self, Vec2 ownSize, const std::vector<RectTransform*>& children) = 0;
};

// Children top to bottom, each keeping its height (and its width unless controlWidth).
class VerticalLayout final : public LayoutGroup {
public:
    bool controlWidth = false;
    bool Arrange(RectTransform& self, Vec2 ownSize, const std::vector<RectTransform*>& children) override;
};

// Children left to right, each keeping its width (and its height unless controlHeight);
// fit-content resizes the width.
class HorizontalLayout final : public LayoutGroup {
public:
    bool controlHeight = false;
    VAlign rowAlignment = VAlign::Middle;
    bool Arrange(RectTransform& self, Vec2 ownSize, const std::vector<RectTransform*>& children) override;
};

// Cells of one size in rows, left to right then down; `columns` 0 fits as many as the
// width allows. Rows are aligned by childAlignment.
class GridLayout final : public LayoutGroup {
public:
    Vec2 cellSize{200.f, 200.f};
    Vec2 cellSpacing{20.f, 20.f};
    int columns = 0;
    bool Arrange(RectTransform& self, Vec2 ownSize, const std::vector<RectTransform*>& children) override;
};

}  // namespace eng
