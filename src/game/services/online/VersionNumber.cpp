/*
 * Checks and orders version text without converting it to integers. IsVersion and Compare both go
 * through Split, so whatever the first accepts the second can order. The parts are views into the
 * caller's text and are used only within the call.
 */
#include "game/services/online/VersionNumber.h"

#include <vector>

namespace Korvane {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The parts without their leading zeros (numbers of any length compare without
// overflow); false when the text is not a version.
bool Split(std::string_view text, std::vector<std::string_view>& parts) {
    text = Trim(text);
    if (text.empty()) return false;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Catches a leading, doubled or trailing dot: "1." leaves an empty part after its dot and
        // is refused.
        if (part.empty()) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        while (part.size() > 1 && part.front() == '0') part.remove_prefix(1);
        parts.push_back(part);
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

int ComparePart(std::string_view a, std::string_view b) {
    // Relies on Split having removed leading zeros: the longer part is then the larger number, so
    // "10" beats "9" by length, and parts of equal length order by their digits.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

bool VersionNumber::IsVersion(std::string_view text) {
    std::vector<std::string_view> parts;
    return Split(text, parts);
}

std::optional<int> VersionNumber::Compare(std::string_view a, std::string_view b) {
    std::vector<std::string_view> pa, pb;
    if (!Split(a, pa) || !Split(b, pb)) return std::nullopt;
    const size_t n = std::max(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string_view x = i < pa.size() ? pa[i] : "0";
        const std::string_view y = i < pb.size() ? pb[i] : "0";
        if (int c = ComparePart(x, y)) return c;
    }
    return 0;
}

}  // namespace Korvane
