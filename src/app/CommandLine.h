#pragma once
// The korvane command line. Without flags the game opens its window; the flags serve
// automation and tests. Values go as "--flag VALUE" or "--flag=VALUE".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

#ifndef KORVANE_DEFAULT_ASSET_DIR
#define KORVANE_DEFAULT_ASSET_DIR "data"
#endif

namespace Korvane::App {

// Where the designer data is when --asset-dir does not say: beside an installed binary
// (<prefix>/share/korvane/data, found from the binary's own place), else the data folder
// of the source tree the binary was built from.
std::string DefaultAssetDir();

// "FRAME:FILE": do something with FILE at frame FRAME (1 is the first frame).
struct FrameFile {
    int64_t frame = 0;
    std::string file;
    bool operator==(const FrameFile&) const = default;
};

struct Options {
    bool headless = false;                 // --headless: no window, no sound
    std::optional<int64_t> frames;         // --frames N: stop after N frames
    std::optional<uint64_t> seed;          // --seed N: seed of the random generator
    std::string dataDir;                   // --data-dir DIR: where saves go (empty: the XDG folder)
    std::optional<eng::DateTime> clock;    // --clock ISO-8601: fixed local start time of the clocks
    int clockUtcOffsetMinutes = 0;         // the offset written with --clock (none: 0, local = universal)
    std::string inputFile;                 // --input FILE: replay script
    bool autopilot = false;                // --autopilot: the game plays itself
    std::string logFile;                   // --log FILE: the log ("-" = stdout)
    std::vector<FrameFile> dumpUi;         // --dump-ui FRAME:FILE, repeatable
    std::vector<FrameFile> screenshot;     // --screenshot FRAME:FILE, repeatable
    bool help = false;                     // --help, -h
    std::string assetDir = DefaultAssetDir();  // --asset-dir DIR: the designer data
};

struct ParseResult {
    Options options;
    std::string error;  // one line, e.g. "korvane: unknown option '--frmes' (try --help)"
    bool Ok() const { return error.empty(); }
};

ParseResult Parse(int argc, const char* const* argv);
std::string HelpText();

}  // namespace Korvane::App
