#pragma once
// A text label: rich text (see RichText.h), a font size in pixels, regular or bold, a
// colour, horizontal and vertical alignment in its rectangle, and word wrap at the
// rectangle's width. The layout is measured with the platform's own text metrics and
// kept until the text, size or width changes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// One laid-out line: runs of one style each, left to right.
struct TextLineRun {
    std::string text;
    std::optional<Color> color;
    bool bold = false;
    int size = 0;
    float x = 0.f;  // from the line's left edge
    float width = 0.f;
    float lineHeight = 0.f;
};
struct TextLine {
    std::vector<TextLineRun> runs;
    float width = 0.f;
    float height = 0.f;
};

// Lays rich text out into lines (wrapping at maxWidth when it is above 0).
std::vector<TextLine> LayoutRichText(const std::vector<RichRun>& runs, int fontSize, bool bold, float maxWidth,
                                     const TextMetrics& metrics);

class Label final : public Graphic {
public:
    const std::string& Text() const { return _text; }
    // Copied into the label's own text, whose room is kept: a label that changes often
    // allocates only when its text outgrows what it had.
    void SetText(std::string_view text);
    // The text as shown, without tags.
    std::string PlainText() const { return RichText::Strip(_text); }

    void SetFontSize(int px);
    bool Bold() const { return _bold; }
    void SetBold(bool v);
    void SetAlignment(HAlign h, VAlign v = VAlign::Middle) { _hAlign = h; _vAlign = v; }
    void SetWrap(bool v);
    // Shrinks the font (down to this size) until the text fits its rectangle; 0: off.
    void SetMinFontSize(int px);
    // A soft dark copy under the text (titles over busy backgrounds).
    void SetShadow(bool on, Color color = Color(0.f, 0.f, 0.f, 0.55f), Vec2 offset = {0.f, 3.f});

    void Emit(const UiDrawArgs& args) const override;

private:
    void Invalidate() { _cacheValid = false; }
    int FittingSize(float width, float height, const TextMetrics& metrics) const;
    const std::vector<TextLine>& LinesAt(int size, float width, const TextMetrics& metrics) const;

    std::string _text;
    int _fontSize = 40;
    bool _bold = false;
    HAlign _hAlign = HAlign::Center;
    VAlign _vAlign = VAlign::Middle;
    bool _wrap = true;
    int _minFontSize = 0;
    bool _shadow = false;
    Color _shadowColor;
    Vec2 _shadowOffset;

    mutable bool _cacheValid = false;
    mutable float _cacheWidth = -1.f;
    mutable int _cacheSize = 0;
    mutable const TextMetrics* _cacheMetrics = nullptr;
    mutable std::vector<TextLine> _lines;
    mutable std::vector<RichRun> _runs;
    mutable int _runsSize = -1;
};

}  // namespace eng
