#pragma once
// Automation for tests and tools, driven by the command line:
//   --input FILE          a replay script (see README "Replay scripts") fed into the input
//                         of the frames it names;
//   --dump-ui FRAME:FILE  the visible panels with their labels and buttons, as JSON, written
//                         at the end of that frame;
//   --screenshot FRAME:FILE  the platform's PNG of that frame, once it has been drawn.
// Frames count from 1 (the first frame the engine steps).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/CommandLine.h"
#include "engine/core/Math.h"

namespace eng {
class Engine;
}

namespace Korvane::App {

struct ReplayCommand {
    enum class Kind { Down, Move, Up, Back, Tap, Text };
    int64_t frame = 0;
    Kind kind = Kind::Down;
    eng::Vec2 position;  // logical pixels, origin top-left, y down
    int finger = 0;
    std::string text;    // Tap: the button's label; Text: what is typed
    int line = 0;        // in the script, for messages
};

struct ReplayScript {
    std::string file;
    std::vector<ReplayCommand> commands;  // in frame order (lines of one frame in file order)
};

// A script line may be this long (bytes, without its line break); a longer one is an error.
inline constexpr size_t kMaxReplayLineBytes = 4096;
// How much of a file name an error line shows.
inline constexpr size_t kShownPathBytes = 256;

// False with one line naming the file and line ("korvane: FILE:LINE: ..."); words of the
// script that the line quotes are shortened and cleaned of control bytes.
bool ParseReplayScript(std::string_view text, const std::string& fileName, ReplayScript& out, std::string& error);
// Reads the file line by line; a folder, a file that cannot be read and a line that is
// too long are errors too.
bool LoadReplayScript(const std::string& path, ReplayScript& out, std::string& error);

// The UI now: {"frame": N, "panels": [{"name", "alpha", "labels": [...], "buttons": [{"label",
// "interactable", "rect": {"x", "y", "w", "h"}}], "inputs": [{"text", "interactable", "focused",
// "rect"}], "sliders": [{"value", "min", "max", "interactable", "rect"}]}]}. A panel is a subtree tagged with
// eng::UiPanelTag; it is listed while active with an effective alpha above 0, with the
// plain text of its visible labels and its buttons (nested panels are listed on their own).
// Rects are logical pixels, origin top-left, as replay scripts use them.
nlohmann::json DumpUi();
bool WriteUiDump(const std::string& path, std::string& error);

// The centre (top-left origin) of the topmost visible, interactable button whose label
// reads `label` (tags stripped), or none.
std::optional<eng::Vec2> FindButton(std::string_view label);

// Feeds a replay script and takes the dumps and screenshots of the command line.
class Automation {
public:
    Automation();
    ~Automation();

    // Loads the --input script and keeps the --dump-ui and --screenshot requests; false with
    // a one-line message when the script cannot be read or parsed.
    bool Configure(const Options& options, std::string& error);
    void SetReplay(ReplayScript script);
    void AddUiDump(FrameFile request);
    void AddScreenshot(FrameFile request);

    // Adds the frame hooks to the engine (they keep what they need alive themselves).
    void Install(eng::Engine& engine);

    // The last frame any command or request names (0: none).
    int64_t LastFrame() const;
    // One line per request that failed (also logged as errors).
    std::vector<std::string> Failures() const;
    // One line per --dump-ui or --screenshot request whose frame never came, for a game
    // that ended after `lastFrame`.
    std::vector<std::string> Unreached(int64_t lastFrame) const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace Korvane::App
