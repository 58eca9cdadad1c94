// Fuzz target: the rich-text parser of labels. Any text parses; what a player typed,
// once escaped, shows exactly as typed and opens no tag.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::RichText::Parse(text);
    eng::RichText::Parse(text, 1);
    eng::RichText::Strip(text);
    const std::string escaped = eng::RichText::Escape(text);
    std::string shown;
    for (const eng::RichRun& run : eng::RichText::Parse(escaped)) {
        if (run.color || run.bold || run.size != 0) std::abort();  // a tag opened
        shown += run.text;
    }
    if (shown != text || eng::RichText::Strip(escaped) != text) std::abort();
    return 0;
}
