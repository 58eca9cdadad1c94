/*
 * Turns arbitrary bytes into text that fits on one line of output. The public function walks the
 * input, asks the helper whether a printable UTF-8 sequence starts at each position, and copies
 * that sequence whole or writes one '?' for one rejected byte. It stops before a character that
 * would pass the byte limit.
 */
#include "engine/core/Printable.h"

namespace eng {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` that encodes a
// printable character (not a C1 control), or 0.
std::size_t PrintableSequence(std::string_view text) {
    // Bytes from 0x80 up would compare as negative where char is signed.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    // 0xc0 and 0xc1 could only begin overlong forms, so two-byte sequences need no overlong test
    // below.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    const bool c1 = code >= 0x80 && code <= 0x9f;
    if (overlong || surrogate || c1 || code > 0x10ffff) return 0;
    return length;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(text.size() < maxBytes ? text.size() : maxBytes);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = PrintableSequence(text.substr(i));
        const std::size_t taken = length == 0 ? 1 : length;
        if (out.size() + taken > maxBytes) break;
        if (length == 0)
            out += '?';
        else
            out.append(text.substr(i, length));
        i += taken;
    }
    // The dots come on top of the limit: the result can reach maxBytes + 3 bytes.
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace eng
