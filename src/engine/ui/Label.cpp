/*
 * Turns rich text into measured lines and the lines into draw commands. Emit picks a font size,
 * gets the lines from LinesAt and places each run on screen. LinesAt keeps two caches, the parsed
 * runs and the finished lines, so an unchanged label costs no new layout; the setters that affect
 * measuring must invalidate them. Colour, alignment and shadow are applied in Emit and need no new
 * layout.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// The unit of line breaking: a word, part of an overlong word, or a stretch of spaces, with the
// index of the run that styles it.
struct Piece {
    size_t run;
    std::string text;
    bool space;
};

}  // namespace

// Works in two passes: the first splits the runs into pieces and breaks them into lines, the
// second joins neighbouring pieces of equal style and measures the joined text. Widths are in
// unscaled pixels.
std::vector<TextLine> LayoutRichText(const std::vector<RichRun>& runs, int fontSize, bool bold, float maxWidth,
                                     const TextMetrics& metrics) {
    std::vector<std::vector<Piece>> lines;
    std::vector<Piece> current;
    float x = 0.f;
    // True while the current line began through wrapping. Spaces at such a start are dropped,
    // while spaces at the start of the text or after a newline stay as indentation.
    bool wrappedStart = false;
    auto styleOf = [&](size_t run, int& size, bool& b) {
        size = runs[run].size > 0 ? runs[run].size : fontSize;
        b = bold || runs[run].bold;
    };
    auto measure = [&](size_t run, std::string_view text) {
        int size;
        bool b;
        styleOf(run, size, b);
        return metrics.Measure(text, size, b).x;
    };
    // Trailing spaces are removed so that they don't shift centred or right-aligned text. An empty
    // line is still stored, which keeps blank lines.
    auto finishLine = [&] {
        while (!current.empty() && current.back().space) current.pop_back();
        lines.push_back(std::move(current));
        current.clear();
        x = 0.f;
    };
    const bool wrap = maxWidth > 0.f;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                finishLine();
                wrappedStart = false;
                ++i;
                continue;
            }
            if (t[i] == ' ') {
                size_t j = i;
                while (j < t.size() && t[j] == ' ') ++j;
                if (!(current.empty() && wrappedStart)) {
                    std::string spaces = t.substr(i, j - i);
                    x += measure(r, spaces);
                    current.push_back({r, std::move(spaces), true});
                }
                i = j;
                continue;
            }
            size_t j = i;
            while (j < t.size() && t[j] != ' ' && t[j] != '\n') ++j;
            std::string word = t.substr(i, j - i);
            i = j;
            float w = measure(r, word);
            const bool hasContent = std::any_of(current.begin(), current.end(), [](const Piece& p) { return !p.space; });
            // With maxWidth 100, a word of 30 at x = 80 would end at 110 and moves to the next
            // line. The half pixel absorbs rounding, and hasContent prevents a line of nothing but
            // indentation from being broken off.
            if (wrap && x + w > maxWidth + 0.5f && hasContent) {
                finishLine();
                wrappedStart = true;
            }
            if (wrap && w > maxWidth + 0.5f) {
                // A word wider than the line: break it between characters.
                size_t pos = 0;
                std::string chunk;
                while (pos < word.size()) {
                    size_t next = pos;
                    NextCodePoint(word, next);
                    std::string candidate = chunk + word.substr(pos, next - pos);
                    // On overflow the chunk ends its line and the same character is tried again on
                    // the next one, as pos has not moved. A chunk takes at least one character,
                    // however narrow the line, so the loop always advances. Eight characters of 30
                    // in a width of 100 give lines of 3 and 3, and the last 2 go on as an ordinary
                    // word.
                    if (!chunk.empty() && x + measure(r, candidate) > maxWidth + 0.5f) {
                        current.push_back({r, chunk, false});
                        finishLine();
                        wrappedStart = true;
                        chunk.clear();
                        continue;
                    }
                    chunk = std::move(candidate);
                    pos = next;
                }
                word = std::move(chunk);
                w = measure(r, word);
            }
            x += w;
            current.push_back({r, std::move(word), false});
        }
    }
    // Runs even with nothing pending, so empty text gives one empty line and a final newline adds
    // one.
    finishLine();

    std::vector<TextLine> out;
    out.reserve(lines.size());
    const float baseHeight = metrics.LineHeight(fontSize, bold);
    for (auto& pieces : lines) {
        TextLine line;
        float maxLh = 0.f;
        for (Piece& p : pieces) {
            const RichRun& style = runs[p.run];
            if (!line.runs.empty() && line.runs.back().color == style.color && line.runs.back().bold == style.bold &&
                line.runs.back().size == style.size) {
                line.runs.back().text += p.text;
            } else {
                TextLineRun run;
                run.text = std::move(p.text);
                run.color = style.color;
                run.bold = style.bold;
                run.size = style.size;
                line.runs.push_back(std::move(run));
            }
        }
        float lx = 0.f;
        for (TextLineRun& run : line.runs) {
            const int size = run.size > 0 ? run.size : fontSize;
            const bool b = bold || run.bold;
            run.x = lx;
            // Measured after joining, since the width of a whole string can differ from the sum of
            // its parts.
            run.width = metrics.Measure(run.text, size, b).x;
            run.lineHeight = metrics.LineHeight(size, b);
            lx += run.width;
            maxLh = std::max(maxLh, run.lineHeight);
        }
        line.width = lx;
        // An empty line has no runs to take a height from and uses that of the label's own font.
        line.height = maxLh > 0.f ? maxLh : baseHeight;
        out.push_back(std::move(line));
    }
    return out;
}

void Label::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    // Forces a new parse; Invalidate alone only discards the finished lines.
    _runsSize = -1;
    Invalidate();
}
void Label::SetFontSize(int px) {
    px = std::max(1, px);
    if (px == _fontSize) return;
    _fontSize = px;
    _runsSize = -1;
    Invalidate();
}
void Label::SetBold(bool v) {
    if (v == _bold) return;
    // The parsed runs stay valid, because the label's boldness enters only when they are measured.
    _bold = v;
    Invalidate();
}
void Label::SetWrap(bool v) {
    if (v == _wrap) return;
    _wrap = v;
    Invalidate();
}
void Label::SetMinFontSize(int px) {
    _minFontSize = std::max(0, px);
    Invalidate();
}
void Label::SetShadow(bool on, Color color, Vec2 offset) {
    _shadow = on;
    _shadowColor = color;
    _shadowOffset = offset;
}

const std::vector<TextLine>& Label::LinesAt(int size, float width, const TextMetrics& metrics) const {
    // Zero means no wrapping to LayoutRichText, so a wrapping label gets at least 1. Without
    // wrapping, the fixed 0 also lets the cache survive width changes.
    const float w = _wrap ? std::max(1.f, width) : 0.f;
    if (_cacheValid && _cacheWidth == w && _cacheSize == size && _cacheMetrics == &metrics) return _lines;
    if (_runsSize != size) {
        _runs = RichText::Parse(_text, size);
        _runsSize = size;
    }
    // Overwrites the lines an earlier call returned by reference, so callers must finish with them
    // before asking again.
    _lines = LayoutRichText(_runs, size, _bold, w, metrics);
    _cacheValid = true;
    _cacheWidth = w;
    _cacheSize = size;
    _cacheMetrics = &metrics;
    return _lines;
}

// Tries sizes in steps of 2 and returns the first that fits both ways. From 40 with a minimum of
// 25 it tries 40, 38 and so on to 26, then returns 25 without measuring it. A minimum at or above
// the font size leaves the font size as it is.
int Label::FittingSize(float width, float height, const TextMetrics& metrics) const {
    int size = _fontSize;
    const int floorSize = std::min(_minFontSize, _fontSize);
    for (; size > floorSize; size -= 2) {
        float w = 0.f, h = 0.f;
        for (const TextLine& l : LinesAt(size, width, metrics)) {
            w = std::max(w, l.width);
            h += l.height;
        }
        if (h <= height + 0.5f && w <= width + 0.5f) return size;
    }
    return std::max(1, floorSize);
}

void Label::Emit(const UiDrawArgs& a) const {
    if (_text.empty()) return;
    Color base = _color * a.tint;
    base.a *= a.alpha;
    // Runs with their own colour are multiplied by the same alphas, so nothing would be visible.
    if (base.a <= 0.f) return;
    const Rect& r = a.rect;
    const float s = a.scale > 0.f ? a.scale : 1.f;
    // Layout happens at the unscaled width, so scaling a pressed button doesn't rewrap its text:
    // 190 on screen at scale 0.95 is still 200.
    const float width = r.w / s;
    const int size = _minFontSize > 0 ? FittingSize(width, r.h / s, a.metrics) : _fontSize;
    const std::vector<TextLine>& lines = LinesAt(size, width, a.metrics);
    float total = 0.f;
    for (const TextLine& l : lines) total += l.height;
    float y = r.y;
    if (_vAlign == VAlign::Middle) y = r.y + (r.h - total * s) * 0.5f;
    if (_vAlign == VAlign::Bottom) y = r.y + r.h - total * s;
    const bool clipped = a.clip.w > 0.f && a.clip.h > 0.f;
    for (const TextLine& line : lines) {
        const float lh = line.height * s;
        if (clipped && (y + lh < a.clip.y || y > a.clip.y + a.clip.h)) {
            // A line outside the clip must still move y, or the lines below it would slide up.
            y += lh;
            continue;
        }
        float lx = r.x;
        if (_hAlign == HAlign::Center) lx = r.x + (r.w - line.width * s) * 0.5f;
        if (_hAlign == HAlign::Right) lx = r.x + r.w - line.width * s;
        for (const TextLineRun& run : line.runs) {
            if (run.text.empty()) continue;
            Color c = base;
            // The run's colour replaces the label's hue, but the label's alpha still applies, so
            // fades reach coloured runs too.
            if (run.color) c = Color(run.color->r, run.color->g, run.color->b, run.color->a * _color.a) * a.tint * Color(1, 1, 1, a.alpha);
            DrawCmd cmd;
            cmd.kind = DrawKind::Text;
            cmd.sortKey = a.sortKey;
            cmd.text = run.text;
            cmd.fontSize = std::max(1, int(std::lround(float(run.size > 0 ? run.size : size) * s)));
            cmd.bold = _bold || run.bold;
            cmd.align = -1;
            cmd.size = {run.width * s, run.lineHeight * s};
            // Runs rest on the bottom of the line: at scale 1, a run 40 high in a line of 60 has
            // its centre 40 below the line's top.
            cmd.center = {lx + (run.x + run.width * 0.5f) * s, y + lh - run.lineHeight * s * 0.5f};
            cmd.clip = a.clip;
            if (_shadow) {
                DrawCmd shadow = cmd;
                shadow.color = _shadowColor;
                // The shadow takes on the text's alpha and fades with it. It is added just before
                // its text, with the same sort key.
                shadow.color.a *= c.a;
                shadow.center += _shadowOffset * s;
                a.out.Add(std::move(shadow));
            }
            cmd.color = c;
            a.out.Add(std::move(cmd));
        }
        y += lh;
    }
}

}  // namespace eng
