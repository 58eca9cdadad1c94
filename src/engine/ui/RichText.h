#pragma once
// The rich text of labels. Tags (case-insensitive):
//   <color=name> <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> <#RRGGBB>   colour, until </color>
//   <b> </b>                                                                bold
//   <size=N> <size=N%> <size=+N> <size=-N>  </size>                        font size in pixels
//   <br>                                                                    line break (as "\n")
//   <i> </i> <u> </u>                                                       accepted, drawn plain
// Anything else in angle brackets is shown as it stands. The entities &lt; &gt; and &amp;
// stand for < > and &: Escape() turns text from a player into text that shows exactly as
// typed and can never open a tag.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct RichRun {
    std::string text;            // may hold '\n'
    std::optional<Color> color;  // none: the label's own colour
    bool bold = false;           // on top of the label's own weight
    int size = 0;                // font size in pixels; 0: the label's own size
    bool operator==(const RichRun&) const = default;
};

class RichText {
public:
    // Runs of one style each, in order; adjacent runs of the same style are merged.
    // `baseSize` resolves relative sizes (N%, +N, -N).
    static std::vector<RichRun> Parse(std::string_view text, int baseSize = 40);
    // The text without its tags, entities decoded, <br> as "\n".
    static std::string Strip(std::string_view text);
    // Text that shows literally in a rich-text label (player names, typed text).
    static std::string Escape(std::string_view text);
    // A colour of the usual rich-text set ("red", "yellow", "orange", ...), case-insensitive.
    static std::optional<Color> NamedColor(std::string_view name);
    // "#RGB", "#RRGGBB" or "#RRGGBBAA" (the '#' required).
    static std::optional<Color> HexColor(std::string_view text);
};

}  // namespace eng
