/*
 * Turns tagged label text into runs of one style each, into plain text, or into escaped text that
 * shows as typed. Parse and Strip both run Walk, which scans from left to right, tracks the open
 * colours, sizes and bold tags, and hands finished stretches of text to a callback, so the two
 * agree on what counts as a tag. ParseTag decides that for one pair of brackets. No state outlives
 * a call.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace eng {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    std::optional<Color> color;
    bool bold = false;
    int size = 0;
};

// What one tag asks for.
struct Tag {
    enum Kind { Color, EndColor, Bold, EndBold, Size, EndSize, Break, Ignored } kind = Ignored;
    eng::Color color;
    int size = 0;
};

// Resolves a size value against the size in force, or gives nothing if it is malformed. With
// current 40, "150%" gives 60, "+10" gives 50, "12.5px" rounds to 13, and "-50" comes to -10 and
// is raised to 1.
std::optional<int> ParseSize(std::string_view v, int current) {
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    bool percent = false, relative = false;
    int sign = 1;
    if (v.back() == '%') {
        percent = true;
        v.remove_suffix(1);
    } else if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") {
        v.remove_suffix(2);
    }
    // A leading sign means relative only without a percent sign. "+50%" keeps its plus, which
    // from_chars refuses, and "-50%" is refused as negative below.
    if (!percent && !v.empty() && (v.front() == '+' || v.front() == '-')) {
        relative = true;
        sign = v.front() == '-' ? -1 : 1;
        v.remove_prefix(1);
    }
    float n = 0.f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must use up the whole value, so "12abc" fails. from_chars also accepts "inf" and
    // "nan", hence the finite check.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(n) || n < 0.f) return std::nullopt;
    const float px = percent ? float(current) * n / 100.f : relative ? float(current) + float(sign) * n : n;
    // Clamped before the conversion: <size=+99999999999999999999> is no integer.
    return int(std::clamp(px, 1.f, 1000.f) + 0.5f);
}

// An empty result means the brackets are ordinary text and stay visible; Ignored means a known tag
// that is removed without effect.
std::optional<Tag> ParseTag(std::string_view body, int currentSize) {
    // The name follows '<' at once: "a < b > c" holds no tag.
    if (body.empty() || std::isspace(static_cast<unsigned char>(body.front()))) return std::nullopt;
    std::string_view t = Trim(body);
    if (t.front() == '#') {
        if (auto c = RichText::HexColor(t)) return Tag{Tag::Color, *c, 0};
        return std::nullopt;
    }
    const size_t eq = t.find('=');
    const std::string name = Lower(Trim(t.substr(0, eq)));
    if (eq != std::string_view::npos) {
        std::string_view value = Unquote(t.substr(eq + 1));
        if (name == "color" || name == "colour") {
            std::optional<Color> c = value.starts_with("#") ? RichText::HexColor(value) : RichText::NamedColor(value);
            if (c) return Tag{Tag::Color, *c, 0};
            return std::nullopt;
        }
        if (name == "size") {
            if (auto s = ParseSize(value, currentSize)) return Tag{Tag::Size, {}, *s};
            return std::nullopt;
        }
        return std::nullopt;
    }
    if (name == "/color" || name == "/colour") return Tag{Tag::EndColor};
    if (name == "b") return Tag{Tag::Bold};
    if (name == "/b") return Tag{Tag::EndBold};
    if (name == "/size") return Tag{Tag::EndSize};
    if (name == "br" || name == "br/" || name == "br /") return Tag{Tag::Break};
    if (name == "i" || name == "/i" || name == "u" || name == "/u") return Tag{Tag::Ignored};
    return std::nullopt;
}

// Decodes an entity at `pos` ('&' there); returns its length, 0 when none.
size_t Entity(std::string_view s, size_t pos, char& out) {
    struct E {
        std::string_view name;
        char ch;
    };
    static constexpr E kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    // compare clips at the end of the text, so an entity cut short there doesn't match. Case
    // counts: only the lower-case names are decoded.
    for (const E& e : kEntities)
        if (s.compare(pos, e.name.size(), e.name) == 0) {
            out = e.ch;
            return e.name.size();
        }
    return 0;
}

// Gathers text in pending and calls emit when the style really changes and at the end, never with
// an empty string. Closing tags bring back the enclosing colour or size from the stacks; bold
// needs only a depth.
template <class Emit>
void Walk(std::string_view text, int baseSize, Emit&& emit) {
    std::vector<Color> colors;
    std::vector<int> sizes;
    int boldDepth = 0;
    auto style = [&] {
        Style s;
        if (!colors.empty()) s.color = colors.back();
        s.bold = boldDepth > 0;
        s.size = sizes.empty() ? 0 : sizes.back();
        return s;
    };
    std::string pending;
    Style pendingStyle = style();
    auto flush = [&] {
        if (!pending.empty()) emit(pending, pendingStyle);
        pending.clear();
    };
    // The pending text belongs to the old style, so it goes out before pendingStyle moves on. A
    // tag that leaves the style as it was, such as a second bold, splits nothing.
    auto restyle = [&] {
        Style s = style();
        if (s.color != pendingStyle.color || s.bold != pendingStyle.bold || s.size != pendingStyle.size) {
            flush();
            pendingStyle = s;
        }
    };
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t reopen = text.find('<', i + 1);
            // The closing bracket must come before another opening one and within 64 characters.
            // Of two opening brackets in a row the first is therefore text, and only the second
            // can start a tag.
            if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close) && close - i <= 64) {
                // Relative sizes build on the innermost open size: with base 40, 50% inside 50%
                // gives 10.
                const int current = sizes.empty() ? baseSize : sizes.back();
                if (auto tag = ParseTag(text.substr(i + 1, close - i - 1), current)) {
                    switch (tag->kind) {
                        case Tag::Color: colors.push_back(tag->color); break;
                        case Tag::EndColor: if (!colors.empty()) colors.pop_back(); break;
                        case Tag::Bold: ++boldDepth; break;
                        case Tag::EndBold: if (boldDepth > 0) --boldDepth; break;
                        case Tag::Size: sizes.push_back(tag->size); break;
                        case Tag::EndSize: if (!sizes.empty()) sizes.pop_back(); break;
                        case Tag::Break: pending += '\n'; break;
                        case Tag::Ignored: break;
                    }
                    restyle();
                    i = close + 1;
                    continue;
                }
            }
        } else if (c == '&') {
            char decoded = 0;
            if (size_t n = Entity(text, i, decoded)) {
                // Decoded characters go straight to the output and aren't scanned again, so an
                // escaped bracket can't open a tag.
                pending += decoded;
                i += n;
                continue;
            }
        }
        pending += c;
        ++i;
    }
    flush();
}

}  // namespace

std::vector<RichRun> RichText::Parse(std::string_view text, int baseSize) {
    std::vector<RichRun> runs;
    Walk(text, baseSize, [&](const std::string& s, const Style& st) {
        // Walk can emit the same style twice in a row: with "a", an empty bold pair and "b", the
        // switch to bold sends out "a", and "b" then follows in the same plain style.
        if (!runs.empty() && runs.back().color == st.color && runs.back().bold == st.bold && runs.back().size == st.size) {
            runs.back().text += s;
            return;
        }
        runs.push_back({s, st.color, st.bold, st.size});
    });
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    // The base size only resolves relative sizes, which are dropped here, so its value can't
    // affect the result.
    Walk(text, 40, [&](const std::string& s, const Style&) { out += s; });
    return out;
}

// The ampersand must be escaped too, or a typed "&lt;" would be decoded to a bracket. One pass
// over the input keeps the added ampersands from being escaped again.
std::string RichText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += c;
        }
    }
    return out;
}

std::optional<Color> RichText::HexColor(std::string_view t) {
    t = Trim(t);
    if (t.empty() || t.front() != '#') return std::nullopt;
    t.remove_prefix(1);
    if (t.size() != 3 && t.size() != 6 && t.size() != 8) return std::nullopt;
    int d[8] = {};
    for (size_t i = 0; i < t.size(); ++i)
        if ((d[i] = HexDigit(t[i])) < 0) return std::nullopt;
    // Each short digit is doubled: 8 becomes 8 * 17 = 136, the same as the pair 88.
    if (t.size() == 3) return Color(float(d[0] * 17) / 255.f, float(d[1] * 17) / 255.f, float(d[2] * 17) / 255.f, 1.f);
    auto byte = [&](int i) { return float(d[i] * 16 + d[i + 1]) / 255.f; };
    return Color(byte(0), byte(2), byte(4), t.size() == 8 ? byte(6) : 1.f);
}

std::optional<Color> RichText::NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        unsigned rgb;
    };
    static constexpr Named kColors[] = {
        {"black", 0x000000},   {"white", 0xFFFFFF},     {"red", 0xFF0000},    {"green", 0x00FF00},
        {"blue", 0x0000FF},    {"yellow", 0xFFFF00},    {"orange", 0xFF8000}, {"purple", 0xA020F0},
        {"cyan", 0x00FFFF},    {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF},
        {"grey", 0x808080},    {"gray", 0x808080},      {"silver", 0xC0C0C0}, {"lime", 0x00FF00},
        {"brown", 0xA52A2A},   {"maroon", 0x800000},    {"navy", 0x000080},   {"darkblue", 0x0000A0},
        {"lightblue", 0xADD8E6}, {"olive", 0x808000},   {"teal", 0x008080},   {"pink", 0xFFC0CB},
        {"gold", 0xFFD700},
    };
    // Only the key is lowered, so names in the table must be in lower case to be found.
    const std::string key = Lower(Trim(name));
    for (const Named& n : kColors)
        if (n.name == key) return Color::FromRGB(n.rgb);
    return std::nullopt;
}

}  // namespace eng
