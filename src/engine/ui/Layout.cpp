/*
 * Places children by rewriting their anchors, pivot, position and size through
 * RectTransform::Assign. Each Arrange walks the children in order from the top-left corner, and
 * with fitContent on it then resizes the element itself through FitHeight or FitWidth. The result
 * is true only when that size really changed.
 */
#include "engine/ui/Layout.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {
namespace {
// With equal anchors the size delta is the size itself; a stretched child must be measured against
// its parent. Arrange then pins the child to one corner, so later passes read back the stored
// size.
float Height(const RectTransform& rt) { return rt.AnchorMin().y == rt.AnchorMax().y ? rt.SizeDelta().y : rt.Size().y; }
float Width(const RectTransform& rt) { return rt.AnchorMin().x == rt.AnchorMax().x ? rt.SizeDelta().x : rt.Size().x; }

// Negative room lets an oversized child overhang: 300 wide in 200, centred, starts at -50.
float AlignOffset(HAlign a, float room) {
    switch (a) {
        case HAlign::Left: return 0.f;
        case HAlign::Center: return room * 0.5f;
        case HAlign::Right: return room;
    }
    return 0.f;
}

// In anchor space y points up, so the top is 1 and positions further down are negative.
constexpr Vec2 kTopLeft{0.f, 1.f};

bool FitHeight(RectTransform& self, float height) {
    // A stretched element takes its height from its parent, where the size delta is only a
    // difference.
    if (self.AnchorMin().y != self.AnchorMax().y) return false;
    const Vec2 sd = self.SizeDelta();
    // The tolerance stops rounding from reporting a change on every pass.
    if (std::fabs(sd.y - height) < 0.01f) return false;
    self.Assign(self.AnchorMin(), self.AnchorMax(), self.Pivot(), self.AnchoredPosition(), {sd.x, height});
    return true;
}

bool FitWidth(RectTransform& self, float width) {
    if (self.AnchorMin().x != self.AnchorMax().x) return false;
    const Vec2 sd = self.SizeDelta();
    if (std::fabs(sd.x - width) < 0.01f) return false;
    self.Assign(self.AnchorMin(), self.AnchorMax(), self.Pivot(), self.AnchoredPosition(), {width, sd.y});
    return true;
}
}  // namespace

// With padding 20 above and below, spacing 10 and heights 100 and 50, the children land at y -20
// and -130 and the fitted height is 200.
bool VerticalLayout::Arrange(RectTransform& self, Vec2 size, const std::vector<RectTransform*>& children) {
    const float inner = size.x - padding.left - padding.right;
    float y = padding.top;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        const float h = Height(c);
        const float w = controlWidth ? inner : Width(c);
        const float x = padding.left + AlignOffset(childAlignment, inner - w);
        c.Assign(kTopLeft, kTopLeft, kTopLeft, {x, -y}, {w, h});
        y += h + (i + 1 < children.size() ? spacing : 0.f);
    }
    return fitContent && FitHeight(self, y + padding.bottom);
}

bool HorizontalLayout::Arrange(RectTransform& self, Vec2 size, const std::vector<RectTransform*>& children) {
    const float inner = size.y - padding.top - padding.bottom;
    float x = padding.left;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        const float w = Width(c);
        const float h = controlHeight ? inner : Height(c);
        // Counted downwards from the top edge and negated in Assign.
        float y = padding.top;
        if (rowAlignment == VAlign::Middle) y += (inner - h) * 0.5f;
        if (rowAlignment == VAlign::Bottom) y += inner - h;
        c.Assign(kTopLeft, kTopLeft, kTopLeft, {x, -y}, {w, h});
        x += w + (i + 1 < children.size() ? spacing : 0.f);
    }
    return fitContent && FitWidth(self, x + padding.right);
}

bool GridLayout::Arrange(RectTransform& self, Vec2 size, const std::vector<RectTransform*>& children) {
    const float inner = size.x - padding.left - padding.right;
    int cols = columns;
    // One spacing is added because the last column needs none: 1000 wide with the default cells
    // gives 1020 / 220, so 4 columns. Too narrow a width still gets one.
    if (cols <= 0) cols = std::max(1, int(std::floor((inner + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
    const int n = int(children.size());
    const int rows = (n + cols - 1) / cols;
    // Fewer children than columns are aligned as a narrower grid: 3 default cells take 640, so
    // centred in 1000 they start at 180.
    const int usedCols = std::min(cols, std::max(n, 1));
    const float gridW = float(usedCols) * cellSize.x + float(usedCols - 1) * cellSpacing.x;
    const float x0 = padding.left + AlignOffset(childAlignment, inner - gridW);
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        children[size_t(i)]->Assign(kTopLeft, kTopLeft, kTopLeft,
                                    {x0 + float(col) * (cellSize.x + cellSpacing.x), -(padding.top + float(row) * (cellSize.y + cellSpacing.y))},
                                    cellSize);
    }
    const float height = padding.top + padding.bottom + (rows > 0 ? float(rows) * cellSize.y + float(rows - 1) * cellSpacing.y : 0.f);
    return fitContent && FitHeight(self, height);
}

}  // namespace eng
