/*
 * Replays scripted input into the running game and writes UI dumps and screenshots at chosen
 * frames. Script text becomes commands sorted by frame. Hooks added by Install feed the due
 * commands in the Input phase and write the requested files at the end of the frame. Dumps and
 * label taps both read a fresh CollectUi snapshot. The script, its position, the file requests and
 * the failures sit in one State shared with the hooks, so requests are set up before Install,
 * while Failures and Unreached are read once the frames have run.
 */
#include "app/Automation.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Printable.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace Korvane::App {
namespace {

using Kind = ReplayCommand::Kind;

// The two lists grow together, one entry per word. The quoted flag keeps "12" in quotes apart from
// the number 12, and an empty quoted text still counts as a word.
struct Tokens {
    std::vector<std::string> words;
    std::vector<bool> quoted;
};

// Splits a line into words and "quoted strings" (with \" \\ and \n), stopping at a '#'
// outside quotes. False with a reason on an unterminated quote.
bool Tokenize(std::string_view line, Tokens& out, std::string& why) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // Tested only where a word would begin: in '5 back #x' the comment is dropped, while '5
        // back#x' yields the word 'back#x'.
        if (c == '#') break;
        if (c == '"') {
            std::string s;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // A backslash makes the next character literal, except that n becomes a line
                // break. This is how an escaped quote gets past the closing test above.
                if (d == '\\' && i < line.size()) {
                    const char e = line[i++];
                    d = e == 'n' ? '\n' : e;
                }
                s += d;
            }
            if (!closed) {
                why = "a quoted text has no closing quote";
                return false;
            }
            out.words.push_back(std::move(s));
            out.quoted.push_back(true);
            continue;
        }
        // A bare word also ends at a quote, so 'tap"Play"' gives two words, tap and Play. The
        // character at i is neither a space nor a quote here, so the word has at least one
        // character and the loop moves on.
        size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j])) && line[j] != '"') ++j;
        out.words.emplace_back(line.substr(i, j - i));
        out.quoted.push_back(false);
        i = j;
    }
    return true;
}

// The whole word must be the number: '12x' fails because the parse stops before the x, and a value
// too large for T fails through ec. from_chars takes no leading plus, so it is skipped for
// floating types; '+5' is a valid coordinate but not a valid frame.
template <class T>
bool Number(const std::string& s, T& v) {
    if (s.empty()) return false;
    const char* b = s.data();
    if constexpr (std::is_floating_point_v<T>)
        if (*b == '+') ++b;
    auto [end, ec] = std::from_chars(b, s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string Usage(Kind k) {
    switch (k) {
        case Kind::Down: return "'<frame> down <x> <y> [finger]'";
        case Kind::Move: return "'<frame> move <x> <y> [finger]'";
        case Kind::Up: return "'<frame> up <x> <y> [finger]'";
        case Kind::Back: return "'<frame> back'";
        case Kind::Tap: return "'<frame> tap \"<label text>\"'";
        case Kind::Text: return "'<frame> text \"<string>\"'";
    }
    return {};
}

// A clip without width or height counts as no clip, and the whole world rectangle is returned.
eng::Rect VisibleRect(const eng::UiEntry& e) {
    eng::Rect r = e.world;
    if (e.clip.w > 0.f && e.clip.h > 0.f) r = eng::Intersect(r, e.clip);
    return r;
}

// Needs some opacity and some area left after clipping, so an entry scrolled fully out of its clip
// does not show.
bool Shows(const eng::UiEntry& e) {
    const eng::Rect r = VisibleRect(e);
    return e.alpha > 0.f && r.w > 0.f && r.h > 0.f;
}

// A child named "Label" wins over other labels in the button. The result may be null, which the
// callers check. Dumps and taps both use it, so the caption a dump lists is the text a tap has to
// match.
eng::Label* LabelOf(eng::Button* b) {
    if (eng::GameObject* named = b->gameObject()->Find("Label"))
        if (auto* l = named->GetComponent<eng::Label>()) return l;
    return b->gameObject()->GetComponentInChildren<eng::Label>();
}

}  // namespace

namespace {

// One line of a script (without its line break): false with the one-line error.
bool ParseReplayLine(std::string_view line, int lineNo, const std::string& fileName, std::vector<ReplayCommand>& out,
                     std::string& error) {
    // Scripts with CRLF line ends leave a carriage return here; it goes before the length is
    // measured.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto fail = [&](const std::string& why) {
        error = fmt::format("korvane: {}:{}: {}", eng::Printable(fileName, kShownPathBytes), lineNo, why);
        return false;
    };
    if (line.size() > kMaxReplayLineBytes)
        return fail(fmt::format("the line is longer than {} bytes", kMaxReplayLineBytes));
    Tokens t;
    std::string why;
    if (!Tokenize(line, t, why)) return fail(why);
    // Blank lines and lines with only a comment are valid and add no command.
    if (t.words.empty()) return true;
    ReplayCommand cmd;
    cmd.line = lineNo;
    // '0 back', '1.5 back' and a quoted frame number are all refused here.
    if (t.quoted[0] || !Number(t.words[0], cmd.frame) || cmd.frame < 1)
        return fail(fmt::format("the frame must be a whole number from 1 up, not '{}'", eng::Printable(t.words[0])));
    if (t.words.size() < 2) return fail("a frame number needs a command after it (down, move, up, back, tap, text)");
    std::string name = t.words[1];
    // Command names match in either case. The cast to unsigned char matters because tolower is
    // undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (name == "down") cmd.kind = Kind::Down;
    else if (name == "move") cmd.kind = Kind::Move;
    else if (name == "up") cmd.kind = Kind::Up;
    else if (name == "back") cmd.kind = Kind::Back;
    else if (name == "tap") cmd.kind = Kind::Tap;
    else if (name == "text") cmd.kind = Kind::Text;
    else return fail(fmt::format("unknown command '{}' (down, move, up, back, tap, text)", eng::Printable(t.words[1])));
    // Arguments start at words[2]: '12 down 100 200 1' has five words and three arguments, with
    // the finger in words[4].
    const size_t args = t.words.size() - 2;
    switch (cmd.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: {
            // This count check comes first because the lines below index words[2] and words[3]
            // directly.
            if (args < 2 || args > 3) return fail("expected " + Usage(cmd.kind));
            float x = 0.f, y = 0.f;
            // from_chars also reads 'inf' and 'nan' as numbers, so finiteness is tested
            // separately.
            if (t.quoted[2] || t.quoted[3] || !Number(t.words[2], x) || !Number(t.words[3], y) || !std::isfinite(x) ||
                !std::isfinite(y))
                return fail(fmt::format("'{} {}' is not a position in pixels; expected {}", eng::Printable(t.words[2]),
                                        eng::Printable(t.words[3]), Usage(cmd.kind)));
            cmd.position = {x, y};
            // Without a third argument, cmd.finger keeps the value it was constructed with.
            if (args == 3 && (t.quoted[4] || !Number(t.words[4], cmd.finger) || cmd.finger < 0 || cmd.finger > 31))
                return fail(fmt::format("the finger must be a number from 0 to 31, not '{}'", eng::Printable(t.words[4])));
            break;
        }
        case Kind::Back:
            if (args != 0) return fail("expected " + Usage(cmd.kind));
            break;
        case Kind::Tap:
        case Kind::Text:
            // The text must be quoted, so '5 tap Play' is refused. An empty string is allowed for
            // text but not for tap, which needs a caption to look for.
            if (args != 1 || !t.quoted[2]) return fail("expected " + Usage(cmd.kind));
            cmd.text = t.words[2];
            if (cmd.kind == Kind::Tap && cmd.text.empty()) return fail("a tap needs the text of a button's label");
            break;
    }
    out.push_back(std::move(cmd));
    return true;
}

// Script lines may name frames in any order, but FeedInput walks the commands forward once and
// needs them ascending. The sort is stable so that commands on the same frame, such as a down and
// its up, keep their order in the script.
void SortByFrame(std::vector<ReplayCommand>& commands) {
    std::stable_sort(commands.begin(), commands.end(),
                     [](const ReplayCommand& a, const ReplayCommand& b) { return a.frame < b.frame; });
}

}  // namespace

// Stops at the first bad line with its error; out then holds the commands before that line, still
// unsorted, so it is to be used only after true.
bool ParseReplayScript(std::string_view text, const std::string& fileName, ReplayScript& out, std::string& error) {
    out = ReplayScript{};
    out.file = fileName;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        if (!ParseReplayLine(text.substr(pos, end - pos), ++lineNo, fileName, out.commands, error)) return false;
        // Steps over the line break. After a final break pos equals the size, so no extra empty
        // line is parsed; a last line without a break is still handled.
        pos = end + 1;
    }
    SortByFrame(out.commands);
    return true;
}

// Applies the same line rules as ParseReplayScript, but reads the file in blocks. The path doubles
// as the file name in error messages.
bool LoadReplayScript(const std::string& path, ReplayScript& out, std::string& error) {
    out = ReplayScript{};
    out.file = path;
    const std::string shown = eng::Printable(path, kShownPathBytes);
    std::error_code ec;
    // Opening a folder for reading can succeed on Linux and fail only at the first read, so it is
    // caught here with a clear reason. A missing path makes this false without throwing, and fopen
    // below reports the cause.
    if (std::filesystem::is_directory(path, ec)) {
        error = fmt::format("korvane: cannot read the replay script {}: it is a folder", shown);
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in) {
        error = fmt::format("korvane: cannot read the replay script {}: {}", shown, std::strerror(errno));
        return false;
    }
    // Line by line, never more than one line in memory: a script without line breaks
    // (/dev/zero) ends at the length limit instead of filling the memory.
    std::string line;
    int lineNo = 0;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        // The line string outlives each block, so a line split across two reads is joined before
        // it is parsed.
        for (size_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') {
                line += buffer[i];
                // One byte over the limit is let through because it may be a carriage return that
                // the parser strips. At two bytes over, even a stripped line is one byte too long,
                // so the parser is certain to refuse it.
                if (line.size() <= kMaxReplayLineBytes + 1) continue;
                return ParseReplayLine(line, lineNo + 1, path, out.commands, error);  // fails: too long
            }
            if (!ParseReplayLine(line, ++lineNo, path, out.commands, error)) return false;
            line.clear();
        }
    }
    // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
    if (std::ferror(in.get())) {
        error = fmt::format("korvane: cannot read the replay script {}: {}", shown, std::strerror(errno));
        return false;
    }
    // The last line may have no line break, in which case the loop has not parsed it yet.
    if (!line.empty() && !ParseReplayLine(line, ++lineNo, path, out.commands, error)) return false;
    SortByFrame(out.commands);
    return true;
}

// Builds the dump in one pass over the collected entries, sorting each visible label and control
// under its nearest panel. The pass looks up the parent's result, so it relies on parents coming
// before their children.
nlohmann::json DumpUi() {
    using nlohmann::json;
    eng::UiFrame f;
    eng::CollectUi(f);
    json panels = json::array();
    // Besides an index, -1 means outside any panel and -2 means under a hidden one.
    std::vector<int> panelOf(f.entries.size(), -1);  // index into `panels`, per entry
    for (size_t i = 0; i < f.entries.size(); ++i) {
        const eng::UiEntry& e = f.entries[i];
        int owner = e.parent >= 0 ? panelOf[size_t(e.parent)] : -1;
        // A nested panel starts a list of its own, so its contents do not appear under the outer
        // panel. It is judged by its own alpha alone.
        if (e.panel) {
            owner = -1;
            if (e.alpha > 0.f) {
                owner = int(panels.size());
                panels.push_back({{"name", e.panel->PanelName()}, {"alpha", e.alpha}, {"labels", json::array()},
                                  {"buttons", json::array()}, {"inputs", json::array()}, {"sliders", json::array()}});
            } else {
                owner = -2;  // hidden panel: nothing under it is listed
            }
        }
        // Recording -2 passes the mark on to this entry's children, which hides the whole branch
        // down to the next panel.
        if (owner == -2 || (e.parent >= 0 && panelOf[size_t(e.parent)] == -2 && !e.panel)) {
            panelOf[i] = -2;
            continue;
        }
        panelOf[i] = owner;
        // The owner is recorded before this test, so children of an entry that does not show can
        // still be listed.
        if (owner < 0 || !Shows(e)) continue;
        json& p = panels[size_t(owner)];
        for (uint32_t g = 0; g < e.graphicCount; ++g) {
            auto* label = dynamic_cast<eng::Label*>(f.graphics[e.firstGraphic + g]);
            if (!label || label->GetColor().a <= 0.f) continue;
            std::string text = label->PlainText();
            if (!text.empty()) p["labels"].push_back(std::move(text));
        }
        // The dump gives the full rectangle, even where a clip hides part of it; FindButton aims
        // at the visible part instead.
        const eng::Rect r = eng::ToScreenRect(e.world);
        const json rect = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
        if (auto* field = dynamic_cast<eng::InputField*>(e.selectable)) {
            // A control counts as interactable only when both the collected entry and the control
            // itself say so.
            p["inputs"].push_back({{"text", field->Text()}, {"interactable", e.interactable && field->Interactable()},
                                   {"focused", field->IsFocused()}, {"rect", rect}});
        } else if (auto* slider = dynamic_cast<eng::Slider*>(e.selectable)) {
            p["sliders"].push_back({{"value", slider->Value()}, {"min", slider->MinValue()}, {"max", slider->MaxValue()},
                                    {"interactable", e.interactable && slider->Interactable()}, {"rect", rect}});
        }
        if (auto* button = dynamic_cast<eng::Button*>(e.selectable)) {
            const eng::Label* caption = LabelOf(button);
            p["buttons"].push_back({{"label", caption ? caption->PlainText() : std::string()},
                                    {"interactable", e.interactable && button->Interactable()},
                                    {"rect", rect}});
        }
    }
    return json{{"frame", eng::Time::FrameCount()}, {"panels", std::move(panels)}};
}

bool WriteUiDump(const std::string& path, std::string& error) {
    // Written and closed before it counts: a full disk shows only when the data leaves
    // the buffer.
    const std::string text = DumpUi().dump(2) + "\n";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
    bool written = out && std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
    // Kept before fclose, which may change errno.
    const int cause = errno;
    // fclose stands first in the expression so that the file is closed even after a short write.
    // release() keeps the unique_ptr from closing it a second time.
    if (out) written = std::fclose(out.release()) == 0 && written;
    if (!written) {
        error = fmt::format("cannot write the UI dump {} ({})", eng::Printable(path, kShownPathBytes),
                            std::strerror(errno != 0 ? errno : cause));
        return false;
    }
    return true;
}

// Looks for a button that could take a press now and whose caption equals the text exactly,
// including case. The search runs backwards, so the last entry collected wins when two captions
// match. Returns nothing when none fits.
std::optional<eng::Vec2> FindButton(std::string_view text) {
    eng::UiFrame f;
    eng::CollectUi(f);
    for (size_t i = f.entries.size(); i-- > 0;) {
        const eng::UiEntry& e = f.entries[i];
        auto* button = dynamic_cast<eng::Button*>(e.selectable);
        if (!button || !e.hittable || !e.interactable || !button->Interactable() || !Shows(e)) continue;
        const eng::Label* caption = LabelOf(button);
        if (!caption || caption->PlainText() != text) continue;
        // The centre of the visible part: if only the left 50 pixels of a 200 pixel wide button
        // are unclipped, the tap lands at 25, not at 100 where the clip hides it. The point is
        // converted to the top-left origin.
        return eng::Input::ToTopLeft(VisibleRect(e).Center());
    }
    return std::nullopt;
}

struct Automation::State {
    ReplayScript script;
    // Index of the first command not yet consumed; FeedInput only moves it forward.
    size_t next = 0;
    std::vector<FrameFile> dumps, shots;
    std::vector<std::string> failures;

    // Logs the line at once and keeps it, so the run can still end with a failing exit code.
    void Fail(std::string line) {
        eng::Log::Error(line);
        failures.push_back(std::move(line));
    }

    // Gathers all commands due on this frame into one RawInput and injects it once. Frames without
    // commands inject nothing.
    void FeedInput(int64_t frame) {
        eng::RawInput raw;
        bool any = false;
        while (next < script.commands.size() && script.commands[next].frame <= frame) {
            const ReplayCommand& c = script.commands[next++];
            // Late commands are dropped rather than played at the wrong time: if the first call
            // comes at frame 5, a command for frame 3 is skipped and one for frame 5 is fed.
            if (c.frame < frame) continue;  // named a frame that had already passed
            any = true;
            using PK = eng::RawPointerEvent::Kind;
            switch (c.kind) {
                case Kind::Down: raw.pointers.push_back({PK::Down, c.finger, c.position}); break;
                case Kind::Move: raw.pointers.push_back({PK::Move, c.finger, c.position}); break;
                case Kind::Up: raw.pointers.push_back({PK::Up, c.finger, c.position}); break;
                case Kind::Back: raw.backPressed = true; break;
                // Several texts on one frame join in script order: "ab" then "c" types "abc".
                case Kind::Text: raw.text += c.text; break;
                case Kind::Tap:
                    // The button is looked up when the tap is due, but before this frame's input
                    // is injected. A tap therefore cannot hit a button that an earlier command on
                    // the same frame would bring up; give it a later frame. The press and release
                    // go in together on finger 0.
                    if (auto at = FindButton(c.text)) {
                        raw.pointers.push_back({PK::Down, 0, *at});
                        raw.pointers.push_back({PK::Up, 0, *at});
                    } else {
                        // A missed tap is only a warning: it does not go through Fail, so it is
                        // absent from Failures.
                        eng::Log::Warning(fmt::format("korvane: {}:{}: no visible button reads \"{}\" at frame {}",
                                                      eng::Printable(script.file, kShownPathBytes), c.line,
                                                      eng::Printable(c.text), frame));
                    }
                    break;
            }
        }
        if (any) eng::Input::Inject(raw);
    }

    // Handles every request for this frame; one that fails is recorded and the rest still run.
    void EndOfFrame(eng::Engine& engine, int64_t frame) {
        for (const FrameFile& d : dumps)
            if (d.frame == frame) {
                std::string error;
                if (!WriteUiDump(d.file, error)) Fail(fmt::format("korvane: --dump-ui at frame {}: {}", frame, error));
            }
        for (const FrameFile& s : shots)
            if (s.frame == frame) {
                std::string error;
                eng::Platform* platform = engine.GetPlatform();
                if (!platform || !platform->SaveScreenshot(s.file, error))
                    Fail(fmt::format("korvane: --screenshot at frame {}: {}", frame, error.empty() ? "no platform" : error));
            }
    }
};

// The state is shared because the hooks hold it too and may outlive this object.
Automation::Automation() : _state(std::make_shared<State>()) {}
Automation::~Automation() = default;

// Only an unreadable or invalid script makes this fail, and it does so before any dump or
// screenshot is added.
bool Automation::Configure(const Options& options, std::string& error) {
    if (!options.inputFile.empty()) {
        ReplayScript script;
        if (!LoadReplayScript(options.inputFile, script, error)) return false;
        SetReplay(std::move(script));
    }
    for (const FrameFile& d : options.dumpUi) AddUiDump(d);
    for (const FrameFile& s : options.screenshot) AddScreenshot(s);
    return true;
}

// Replaces the script and starts again from its first command.
void Automation::SetReplay(ReplayScript script) {
    _state->script = std::move(script);
    _state->next = 0;
}
void Automation::AddUiDump(FrameFile request) { _state->dumps.push_back(std::move(request)); }
void Automation::AddScreenshot(FrameFile request) { _state->shots.push_back(std::move(request)); }

void Automation::Install(eng::Engine& engine) {
    std::shared_ptr<State> s = _state;
    engine.AddHook(eng::FramePhase::Input, [s] { s->FeedInput(eng::Time::FrameCount()); });
    // Tested once, at installation: a screenshot added later gets no build request, so its frame
    // might have no draw list.
    if (!s->shots.empty())
        engine.AddHook(eng::FramePhase::Time, [s] {
            // The frame of a screenshot builds its draw list even where frames are not drawn.
            for (const FrameFile& shot : s->shots)
                if (shot.frame == eng::Time::FrameCount()) eng::RenderSystem::RequestBuild();
        });
    // The hook holds a plain pointer, so the engine must stay alive for as long as the hook can
    // run.
    eng::Engine* e = &engine;
    engine.AddHook(eng::FramePhase::EndOfFrame, [s, e] { s->EndOfFrame(*e, eng::Time::FrameCount()); });
}

// The highest frame named by a command, dump or screenshot, or 0 when there are none. A command at
// 40 and a dump at 60 give 60.
int64_t Automation::LastFrame() const {
    int64_t last = 0;
    for (const ReplayCommand& c : _state->script.commands) last = std::max(last, c.frame);
    for (const FrameFile& d : _state->dumps) last = std::max(last, d.frame);
    for (const FrameFile& s : _state->shots) last = std::max(last, s.frame);
    return last;
}

std::vector<std::string> Automation::Failures() const { return _state->failures; }

// A request for the last frame itself counts as reached: if the game ended at frame 100, a dump at
// 100 is not listed and one at 101 is. Replay commands left over are not reported.
std::vector<std::string> Automation::Unreached(int64_t lastFrame) const {
    std::vector<std::string> lines;
    auto check = [&](const char* flag, const std::vector<FrameFile>& requests) {
        for (const FrameFile& r : requests)
            if (r.frame > lastFrame)
                lines.push_back(fmt::format("korvane: {} {}:{}: the game ended at frame {}, before that frame", flag, r.frame,
                                            eng::Printable(r.file, kShownPathBytes), lastFrame));
    };
    check("--dump-ui", _state->dumps);
    check("--screenshot", _state->shots);
    return lines;
}

}  // namespace Korvane::App
