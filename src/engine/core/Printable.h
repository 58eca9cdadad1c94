#pragma once
// A value as it may be echoed in a one-line message: at most `maxBytes` bytes of it
// (cut at a character boundary, with "..." when cut), control bytes and broken UTF-8
// shown as '?', so that a hostile file or argument can neither flood the terminal nor
// drive it with escape sequences.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

inline constexpr std::size_t kPrintableDefault = 80;

std::string Printable(std::string_view text, std::size_t maxBytes = kPrintableDefault);

}  // namespace eng
