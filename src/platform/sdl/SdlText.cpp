/*
 * Turns strings into white glyph pictures, as renderer textures through Get or CPU images through
 * GetImage, and measures them with the same fonts. Init has to succeed first: it finds both font
 * files, starts SDL_ttf and proves that each style opens. Both getters build a key, look in their
 * own cache and on a miss go through RenderSurface. Font opens sizes on demand and keeps them
 * until the destructor, so drawing and measuring share one font object per clamped size and style.
 */
#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace eng {
namespace {

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Asks fontconfig, when it is installed, where the DejaVu family lives.
std::string AskFontconfig(const std::string& fileName) {
    // fc-match answers with its nearest font even when DejaVu Sans is absent, so only the folder
    // of the answer is used and fileName must exist there. The format prints no newline, so the
    // whole output is the path.
    FILE* pipe = popen("fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null", "r");
    if (!pipe) return {};
    char buffer[1024] = {};
    const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
    pclose(pipe);
    const std::filesystem::path found(std::string(buffer, n));
    if (found.empty()) return {};
    const std::string candidate = (found.parent_path() / fileName).string();
    return IsFile(candidate) ? candidate : std::string();
}

}  // namespace

// The first folder holding the file wins, starting with preferredDir; fontconfig, which costs a
// child process, is asked last. After a hit in a folder, tried holds just the folders that failed
// before it.
std::string FindFontFile(const std::string& fileName, const std::string& preferredDir, std::string& tried) {
    std::vector<std::string> dirs;
    if (!preferredDir.empty()) dirs.push_back(preferredDir);
    if (const char* env = std::getenv("KORVANE_FONT_DIR"); env && *env) dirs.emplace_back(env);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts", "/usr/share/fonts/truetype"})
        dirs.emplace_back(d);
    if (const char* home = std::getenv("HOME"); home && *home) dirs.push_back(std::string(home) + "/.local/share/fonts");
    tried.clear();
    for (const std::string& dir : dirs) {
        const std::string path = (std::filesystem::path(dir) / fileName).string();
        if (IsFile(path)) return path;
        tried += (tried.empty() ? "" : ", ") + dir;
    }
    tried += ", fontconfig";
    return AskFontconfig(fileName);
}

// Textures belong to the renderer, so this object has to go before the renderer does. Fonts are
// closed while SDL_ttf still runs, and TTF_Quit is called just when Init got as far as starting
// it.
SdlText::~SdlText() {
    _cache.Clear();
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
    if (_ttfStarted) TTF_Quit();
}

bool SdlText::Init(SDL_Renderer* renderer, const std::string& fontDir, std::string& error) {
    _renderer = renderer;
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
        std::string tried;
        _paths[i] = FindFontFile(files[i], fontDir, tried);
        if (_paths[i].empty()) {
            error = std::string("korvane: font ") + files[i] + " not found (looked in " + tried +
                    "); install fonts-dejavu-core or set KORVANE_FONT_DIR";
            return false;
        }
    }
    if (TTF_Init() != 0) {
        error = std::string("korvane: cannot start text rendering (SDL_ttf: ") + TTF_GetError() + ")";
        return false;
    }
    _ttfStarted = true;
    // A file can exist and still not be a usable font, so each style is opened once here; the two
    // size-40 fonts stay in _fonts for later use.
    for (bool bold : {false, true})
        if (!Font(40, bold)) {
            error = "korvane: cannot open font " + _paths[bold ? 1 : 0] + " (SDL_ttf: " + TTF_GetError() + ")";
            return false;
        }
    return true;
}

// The size is clamped before the key is made, so requests for 600 and 512 share one font. A failed
// open is not stored, and the next call tries again.
TTF_Font* SdlText::Font(int fontSize, bool bold) const {
    fontSize = std::clamp(fontSize, 4, 512);
    const auto key = std::make_pair(fontSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(_paths[bold ? 1 : 0].c_str(), fontSize);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        _fonts.emplace(key, font);
    }
    return font;
}

// Alignment counts only for text with a newline, so one-line text shares an entry whatever align
// says. Multi-line flags are 2, 4 and 6 for left, centre and right, plus 1 for bold: bold centred
// gives 1 | (0 + 2) << 1 = 5.
SdlText::Key SdlText::MakeKey(const std::string& text, int fontSize, bool bold, int align) const {
    const bool multiLine = text.find('\n') != std::string::npos;
    return Key{text, fontSize, (bold ? 1 : 0) | (multiLine ? (std::clamp(align, -1, 1) + 2) << 1 : 0)};
}

SDL_Surface* SdlText::RenderSurface(const std::string& text, int fontSize, bool bold, int align) {
    TTF_Font* font = Font(fontSize, bold);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    if (text.find('\n') != std::string::npos) {
        // The alignment stays on the shared font object, so it is set before each wrapped render.
        // The wrap width of 0 below breaks lines at newlines alone.
        TTF_SetFontWrappedAlign(font, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                  : TTF_WRAPPED_ALIGN_CENTER);
        return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    }
    return TTF_RenderUTF8_Blended(font, text.c_str(), white);
}

SdlText::Texture SdlText::Get(const std::string& text, int fontSize, bool bold, int align) {
    if (text.empty() || fontSize <= 0) return {};
    Key key = MakeKey(text, fontSize, bold, align);
    if (Texture* hit = _cache.Find(key)) return *hit;
    Texture made;
    if (SDL_Surface* surface = RenderSurface(text, fontSize, bold, align)) {
        made.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        made.width = surface->w;
        made.height = surface->h;
        SDL_FreeSurface(surface);
        if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
    // Failures are cached too (as an empty texture) so a bad string is not retried every frame.
    return _cache.Put(std::move(key), made);
}

const Image* SdlText::GetImage(const std::string& text, int fontSize, bool bold, int align) {
    if (text.empty() || fontSize <= 0) return nullptr;
    Key key = MakeKey(text, fontSize, bold, align);
    if (std::shared_ptr<Image>* hit = _images.Find(key)) {
        // A hit is held as well, since a later text of this frame may evict it; the list grows
        // until FrameDrawn empties it.
        _drawing.push_back(*hit);
        return hit->get();
    }
    auto made = std::make_shared<Image>();
    if (SDL_Surface* surface = RenderSurface(text, fontSize, bold, align)) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            made->Resize(argb->w, argb->h);
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                // pitch counts bytes and may exceed width times 4, so the row offset is taken
                // before the cast to pixels. Alpha is the top byte of ARGB8888: 0x80FFFFFF becomes
                // coverage 128.
                const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                for (int x = 0; x < argb->w; ++x) made->At(x, y) = {255, 255, 255, Uint8(row[x] >> 24)};
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(surface);
    }
    _drawing.push_back(made);
    return _images.Put(std::move(key), std::move(made)).get();
}

Vec2 SdlText::Measure(std::string_view text, int fontSize, bool bold) const {
    if (text.empty() || fontSize <= 0) return {};
    TTF_Font* font = Font(fontSize, bold);
    if (!font) return DefaultTextMetrics().Measure(text, fontSize, bold);
    int widest = 0, lines = 0;
    size_t start = 0;
    // The <= counts the empty line after a final newline: for "ab\n" start goes 0, 3, 4 and lines
    // ends at 2.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line(text.substr(start, end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    return {float(widest), float(lines * TTF_FontLineSkip(font))};
}

float SdlText::LineHeight(int fontSize, bool bold) const {
    TTF_Font* font = Font(fontSize, bold);
    return font ? float(TTF_FontLineSkip(font)) : DefaultTextMetrics().LineHeight(fontSize, bold);
}

}  // namespace eng
