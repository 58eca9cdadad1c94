// Fuzz target: the replay script parser (--input). Any bytes give either a script or one
// error line naming the file and the line, short and free of control bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Automation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Korvane::App::ReplayScript script;
    std::string error;
    if (Korvane::App::ParseReplayScript(text, "fuzz.txt", script, error)) {
        for (size_t i = 1; i < script.commands.size(); ++i)
            if (script.commands[i - 1].frame > script.commands[i].frame) std::abort();  // frame order
        return 0;
    }
    if (error.rfind("korvane: fuzz.txt:", 0) != 0 || error.size() > 512) std::abort();
    for (char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    return 0;
}
