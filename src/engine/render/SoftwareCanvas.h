#pragma once
// Draws a DrawList into a pixel buffer on the CPU: sprites (scaled, turned, tinted, alpha
// or additive, nine-sliced), rectangles and text, clipped and sorted as the window draws
// them. The screen is split into bands of rows that several threads take in turn from a
// queue (so that a crowded band does not hold the others up); every pixel is worked out
// by one thread in command order, so the picture is the same however many threads run.
// The window uses it when there is no graphics card to draw with.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace eng {

class SoftwareCanvas {
public:
    // Pixels are 32-bit 0xAARRGGBB words (alpha always 255), rows top to bottom.
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Sprites are kept premultiplied; adding a name again replaces it.
    void AddSprite(const std::string& name, const Image& image);
    size_t SpriteCount() const { return _sprites.size(); }

    // Text comes from outside (the font lives there): white coverage in the alpha channel,
    // drawn with its top-left corner at whole pixels. Null draws nothing.
    using TextSource = std::function<const Image*(const DrawCmd&)>;
    // Called once per unknown sprite name.
    using MissingSprite = std::function<void(const std::string&)>;

    void Render(const DrawList& list, const TextSource& text, const MissingSprite& missing = {}, int threads = 0);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const uint32_t* Pixels() const { return _pixels.data(); }
    int Pitch() const { return _width * 4; }
    // The current picture as RGBA8.
    Image ToImage() const;

    // Where text of the given size lands for a command (shared with the window's own drawing).
    static void TextPosition(const DrawCmd& cmd, int textWidth, int textHeight, float& x, float& y);

private:
    struct Premultiplied {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;  // premultiplied 0xAARRGGBB, and one spare pixel
        std::vector<int> first, last;  // per row, the first and last pixel that is not clear
        bool opaque = true;            // every pixel
    };
    struct Job;
    struct Workers;
    // Per drawing thread: the columns a scaled sprite samples and its blended source rows.
    struct Scratch {
        std::vector<int> col0, col1;
        std::vector<uint16_t> weight;  // per column, four lanes of each source column's share
        std::vector<uint32_t> rowA, rowB;
        int loA = 0, hiA = 0, loB = 0, hiB = 0;  // where rowA and rowB are not clear
    };
    bool CoversBand(const Job& job, int y0, int y1) const;
    void DrawBand(const std::vector<Job>& jobs, const std::vector<uint32_t>& tileJobs, int y0, int y1, Scratch& scratch);

    int _width, _height;
    std::vector<uint32_t> _pixels;
    std::unordered_map<std::string, std::shared_ptr<Premultiplied>> _sprites;
    std::vector<uint64_t> _order;
    std::unique_ptr<std::vector<Job>> _jobs;  // kept between frames: no allocation once warm
    std::vector<std::vector<uint32_t>> _tiles;  // per band of rows, the jobs that touch it
    std::vector<uint64_t> _bandCost;            // per band, the pixels its jobs may touch
    std::vector<uint64_t> _bandOrder;           // bands, dearest first (cost above, band below)
    std::vector<Scratch> _scratch;
    std::unique_ptr<Workers> _workers;        // band threads, started on first use
};

}  // namespace eng
