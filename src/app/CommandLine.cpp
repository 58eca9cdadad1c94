/*
 * Turns the argument words into an Options value by way of one table of rules. Parse splits a word
 * into a name and perhaps a value, Find looks the name up, and the rule's apply function checks
 * the value and stores it. The first problem ends the parse and comes back as one line of text in
 * the result. The helpers report failure in two ways: the number parsers return false, while the
 * functions used by the table return the error text, to which Parse adds the program's name. The
 * help text and the default data folder are worked out here too.
 */
#include "app/CommandLine.h"

#include <filesystem>
#include <functional>
#include <limits>
#include <string_view>

namespace Korvane::App {
namespace {

// A value as it may be echoed in a one-line message.
std::string Shown(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 80)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > 80) out += "...";
    return out;
}

std::string Error(std::string_view message) { return "korvane: " + std::string(message); }

// Takes decimal digits only: no sign, no spaces. On failure out keeps its old value. The limit of
// 20 characters is the length of the largest 64-bit number and also counts leading zeros.
bool ParseUnsigned(std::string_view text, uint64_t max, uint64_t& out) {
    if (text.empty() || text.size() > 20) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const uint64_t digit = uint64_t(c - '0');
        // Tested before the multiplication, so value never overflows or passes max. With max 255
        // and value 25, digit 5 gives (255 - 5) / 10 = 25 and is accepted; digit 6 gives 24 and is
        // refused. max must be at least 9, or max - digit would wrap.
        if (value > (max - digit) / 10) return false;
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

bool ParsePositive(std::string_view text, int64_t& out) {
    uint64_t value = 0;
    // Capping at the largest int64_t makes the cast below lossless; zero is refused because frames
    // count from 1.
    if (!ParseUnsigned(text, uint64_t(std::numeric_limits<int64_t>::max()), value) || value == 0) return false;
    out = int64_t(value);
    return true;
}

bool ParseFrameFile(std::string_view text, FrameFile& out) {
    // The first colon splits, so the file name may hold more of them: "12:a:b.json" is frame 12
    // and file "a:b.json".
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    int64_t frame = 0;
    if (!ParsePositive(text.substr(0, colon), frame)) return false;
    const std::string_view file = text.substr(colon + 1);
    if (file.empty()) return false;
    out = {frame, std::string(file)};
    return true;
}

// A Flag refuses "=value"; a Value takes the text after '=' or else the next word.
enum class Kind { Flag, Value };

struct FlagRule {
    std::string_view name;
    Kind kind;
    // Applies the value; returns an error without the "korvane: " prefix, or "".
    std::function<std::string(Options&, std::string_view)> apply;
};

// An empty value can arrive as "--data-dir=". It is refused here because an empty field stands for
// "not given" in Options. The field changes only on success.
std::string NeedsFolder(std::string_view flag, std::string_view value, std::string& field) {
    if (value.empty()) return std::string(flag) + " needs a folder, got ''";
    field = std::string(value);
    return {};
}

std::string NeedsFile(std::string_view flag, std::string_view value, std::string& field) {
    if (value.empty()) return std::string(flag) + " needs a file name, got ''";
    field = std::string(value);
    return {};
}

std::string FrameFileValue(std::string_view flag, std::string_view value, std::vector<FrameFile>& list) {
    FrameFile entry;
    if (!ParseFrameFile(value, entry))
        return std::string(flag) + " needs FRAME:FILE with a positive frame number and a file name, got '" +
               Shown(value) + "'";
    // Appends, so a repeated option collects its entries in the order given, whereas repeating a
    // single-valued option keeps the last value.
    list.push_back(std::move(entry));
    return {};
}

const std::vector<FlagRule>& Rules() {
    // Built on the first call and never changed afterwards, so the pointers that Find returns stay
    // valid.
    static const std::vector<FlagRule> rules = {
        {"--headless", Kind::Flag, [](Options& o, std::string_view) { o.headless = true; return std::string(); }},
        {"--autopilot", Kind::Flag, [](Options& o, std::string_view) { o.autopilot = true; return std::string(); }},
        {"--help", Kind::Flag, [](Options& o, std::string_view) { o.help = true; return std::string(); }},
        {"-h", Kind::Flag, [](Options& o, std::string_view) { o.help = true; return std::string(); }},
        {"--frames", Kind::Value,
         [](Options& o, std::string_view v) {
             int64_t n = 0;
             if (!ParsePositive(v, n)) return "--frames needs a positive whole number, got '" + Shown(v) + "'";
             o.frames = n;
             return std::string();
         }},
        {"--seed", Kind::Value,
         [](Options& o, std::string_view v) {
             uint64_t n = 0;
             // Zero is a valid seed, which is why this uses ParseUnsigned and an optional field
             // instead of a special "no seed" number.
             if (!ParseUnsigned(v, std::numeric_limits<uint64_t>::max(), n))
                 return "--seed needs a whole number from 0 to 18446744073709551615, got '" + Shown(v) + "'";
             o.seed = n;
             return std::string();
         }},
        {"--clock", Kind::Value,
         [](Options& o, std::string_view v) {
             std::optional<int> offset;
             std::optional<eng::DateTime> when = eng::DateTime::ParseIso8601(v, &offset);
             if (!when)
                 return "--clock needs a date and time like 2025-03-07T10:00:00 (Z or +02:00 may follow), got '" +
                        Shown(v) + "'";
             o.clock = *when;
             o.clockUtcOffsetMinutes = offset.value_or(0);
             return std::string();
         }},
        {"--data-dir", Kind::Value, [](Options& o, std::string_view v) { return NeedsFolder("--data-dir", v, o.dataDir); }},
        {"--asset-dir", Kind::Value,
         [](Options& o, std::string_view v) { return NeedsFolder("--asset-dir", v, o.assetDir); }},
        {"--input", Kind::Value, [](Options& o, std::string_view v) { return NeedsFile("--input", v, o.inputFile); }},
        {"--log", Kind::Value, [](Options& o, std::string_view v) { return NeedsFile("--log", v, o.logFile); }},
        {"--dump-ui", Kind::Value,
         [](Options& o, std::string_view v) { return FrameFileValue("--dump-ui", v, o.dumpUi); }},
        {"--screenshot", Kind::Value,
         [](Options& o, std::string_view v) { return FrameFileValue("--screenshot", v, o.screenshot); }},
    };
    return rules;
}

// Matches the whole name only: "--frame" does not find "--frames". Null when there is no such
// option.
const FlagRule* Find(std::string_view name) {
    for (const FlagRule& rule : Rules())
        if (rule.name == name) return &rule;
    return nullptr;
}

}  // namespace

// Starts after the program name. On an error the options handled before it are still filled in, so
// callers must look at Ok() first.
ParseResult Parse(int argc, const char* const* argv) {
    ParseResult result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        // A lone "-" is refused here as an argument of its own, though it can still be the value
        // of an option. A null entry reads as empty and is refused too.
        if (arg.size() < 2 || arg[0] != '-') {
            result.error = Error("unexpected argument '" + Shown(arg) + "' (try --help)");
            return result;
        }
        const size_t equals = arg.find('=');
        // Without '=' the position is npos and substr gives the whole word. Only the first '='
        // counts: "--log=a=b" has the name "--log" and the value "a=b".
        const std::string_view name = arg.substr(0, equals);
        const FlagRule* rule = Find(name);
        if (rule == nullptr) {
            result.error = Error("unknown option '" + Shown(name) + "' (try --help)");
            return result;
        }
        std::string_view value;
        if (rule->kind == Kind::Flag) {
            if (equals != std::string_view::npos) {
                result.error = Error(std::string(name) + " takes no value");
                return result;
            }
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else {
            // The next word is the value, unless it is the next option.
            const std::string_view next = i + 1 < argc && argv[i + 1] != nullptr ? argv[i + 1] : "";
            // Only a leading "--" marks the next option, so "--log -" gets its "-" and "--frames
            // -5" reaches the rule, which refuses it. A value that itself starts with "--" has to
            // be written with '='.
            if (i + 1 >= argc || next.starts_with("--")) {
                result.error = Error(std::string(name) + " needs a value (try --help)");
                return result;
            }
            value = next;
            // Steps over the word just used as the value, or the loop would read it as an
            // argument.
            ++i;
        }
        std::string problem = rule->apply(result.options, value);
        if (!problem.empty()) {
            result.error = Error(problem);
            return result;
        }
    }
    return result;
}

std::string DefaultAssetDir() {
#ifdef KORVANE_ASSET_DIR_FROM_BIN
    std::error_code error;
    // On Linux this link names the running binary, whatever the working directory. Where it cannot
    // be read, error is set and the built-in folder is used.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // Folds ".." in the text alone: "../share" seen from /opt/bin becomes /opt/share.
        const std::filesystem::path installed = (self.parent_path() / KORVANE_ASSET_DIR_FROM_BIN).lexically_normal();
        // A binary that was not installed has no such folder beside it and falls through to the
        // built-in default.
        if (std::filesystem::is_directory(installed, error)) return installed.string();
    }
#endif
    return KORVANE_DEFAULT_ASSET_DIR;
}

// Calls DefaultAssetDir, so the help names the folder this very binary would use.
std::string HelpText() {
    return "Usage: korvane [options]\n"
           "\n"
           "Korvane, a space shooter. Without options it opens the game window.\n"
           "\n"
           "Options (values go as --option VALUE or --option=VALUE):\n"
           "  --headless             run without a window or sound\n"
           "  --frames N             stop after N frames (N > 0)\n"
           "  --seed N               seed the random generator (0 to 2^64-1)\n"
           "  --data-dir DIR         keep saves in DIR (default: $XDG_DATA_HOME/korvane,\n"
           "                         else ~/.local/share/korvane)\n"
           "  --clock TIME           start the clocks at this local time and advance them\n"
           "                         only with the frames, e.g. 2025-03-07T10:00:00\n"
           "                         (Z or +02:00 may follow; without it local = universal)\n"
           "  --input FILE           replay the input script FILE\n"
           "  --autopilot            let the game play itself\n"
           "  --log FILE             write the log to FILE (- for standard output)\n"
           "  --dump-ui FRAME:FILE   write the open panels and their labels as JSON at FRAME\n"
           "                         (may be repeated)\n"
           "  --screenshot FRAME:FILE  save a PNG of the screen at FRAME (may be repeated)\n"
           "  --asset-dir DIR        read the designer data from DIR (default: " +
           DefaultAssetDir() +
           ")\n"
           "  -h, --help             show this help\n";
}

}  // namespace Korvane::App
