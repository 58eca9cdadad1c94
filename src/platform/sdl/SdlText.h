#pragma once
// Text for the SDL platform: DejaVu Sans and DejaVu Sans Bold through SDL2_ttf, one font
// per pixel size and style, white text textures cached by (text, size, bold, alignment)
// and tinted per draw so colour changes never re-render.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <vector>
#include <string>
#include <utility>

#include "engine/render/Image.h"
#include "engine/render/LruCache.h"
#include "engine/render/TextMetrics.h"

namespace eng {

// Finds a font file by name; empty with `tried` listing the places looked at.
std::string FindFontFile(const std::string& fileName, const std::string& preferredDir, std::string& tried);

class SdlText final : public TextMetrics {
public:
    static constexpr size_t kCacheEntries = 384;

    SdlText() = default;
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Starts SDL2_ttf and checks both fonts open; false with a one-line reason.
    bool Init(SDL_Renderer* renderer, const std::string& fontDir, std::string& error);

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // The white texture for a text (rendered on first use); null texture for empty text.
    Texture Get(const std::string& text, int fontSize, bool bold, int align);
    // The same text as white coverage in an image (for drawing without a graphics card).
    // The image stays valid until FrameDrawn, even if later texts of the frame push it out
    // of the cache.
    const Image* GetImage(const std::string& text, int fontSize, bool bold, int align);
    void FrameDrawn() { _drawing.clear(); }
    size_t CachedCount() const { return _cache.Size() + _images.Size(); }

    Vec2 Measure(std::string_view text, int fontSize, bool bold) const override;
    float LineHeight(int fontSize, bool bold) const override;

private:
    struct Key {
        std::string text;
        int size = 0;
        int flags = 0;  // bit 0 bold, bits 1.. alignment + 1 (multi-line text only)
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>{}(k.text) ^ (size_t(k.size) * 0x9E3779B97F4A7C15ull) ^ size_t(k.flags) << 1;
        }
    };
    TTF_Font* Font(int fontSize, bool bold) const;
    Key MakeKey(const std::string& text, int fontSize, bool bold, int align) const;
    SDL_Surface* RenderSurface(const std::string& text, int fontSize, bool bold, int align);

    SDL_Renderer* _renderer = nullptr;
    std::string _paths[2];  // regular, bold
    bool _ttfStarted = false;
    mutable std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    LruCache<Key, Texture, KeyHash> _cache{kCacheEntries, [](Texture& t) {
                                                if (t.texture) SDL_DestroyTexture(t.texture);
                                                t.texture = nullptr;
                                            }};
    std::vector<std::shared_ptr<Image>> _drawing;  // the images handed out for the frame being drawn
    LruCache<Key, std::shared_ptr<Image>, KeyHash> _images{kCacheEntries};
};

}  // namespace eng
