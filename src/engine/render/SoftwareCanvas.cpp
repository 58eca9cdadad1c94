#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define KORVANE_CANVAS_AVX2 1  // eight pixels a step where the processor has AVX2
#define KORVANE_AVX2 __attribute__((target("avx2")))
#endif

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr int kBandRows = 32;  // rows per band taken from the queue


}  // namespace

struct SoftwareCanvas::Job {
    const Premultiplied* image = nullptr;  // null: a solid colour
    const Image* coverage = nullptr;       // text: white, coverage in alpha
    // Dest pixel centre (px, py) -> source point (u, v) = (a px + b py + c, d px + e py + f).
    float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    float sx0 = 0, sy0 = 0, sx1 = 1, sy1 = 1;  // the source rectangle
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;        // pixels that may be touched (clipped)
    float tr = 1, tg = 1, tb = 1, ta = 1;      // tint
    bool additive = false;
    bool aligned = false;  // whole-pixel copy: no filtering needed
    bool flipX = false, flipY = false;
    float fill = 1.f;      // below 1: only a pie swept clockwise from 12 o'clock
};

// Threads that wait for a frame, each draw bands from the frame's queue, and wait again.
// The frame waits only for the threads that joined it: one still asleep (the machine is
// shared, and a busy one may wake it late) finds the frame closed and goes back to sleep.
struct SoftwareCanvas::Workers {
    explicit Workers(int count) {
        for (int i = 0; i < count; ++i)
            threads.emplace_back([this, i] {
                uint64_t seen = 0;
                for (;;) {
                    std::unique_lock lock(mutex);
                    wake.wait(lock, [&] { return stop || generation != seen; });
                    if (stop) return;
                    seen = generation;
                    if (!open) continue;
                    ++active;
                    lock.unlock();
                    task(context, i + 1);
                    lock.lock();
                    if (--active == 0) done.notify_one();
                }
            });
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
    }
    // Runs work(context, 0) here and work(context, 1..count) on the workers that wake in
    // time; work must return once the frame's queue is empty. Returns when every thread
    // that joined is done (a plain function and pointer: nothing is allocated per frame).
    void Run(void (*work)(void*, int), void* ctx) {
        {
            std::lock_guard lock(mutex);
            task = work;
            context = ctx;
            open = true;
            ++generation;
        }
        wake.notify_all();
        work(ctx, 0);
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return active == 0; });
        open = false;
    }
    int Count() const { return int(threads.size()) + 1; }

    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake, done;
    void (*task)(void*, int) = nullptr;
    void* context = nullptr;
    uint64_t generation = 0;
    int active = 0;     // threads drawing this frame
    bool open = false;  // a frame is being drawn
    bool stop = false;
};

SoftwareCanvas::SoftwareCanvas(int width, int height)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixels(size_t(_width) * size_t(_height), 0xFF000000u),
      _jobs(std::make_unique<std::vector<Job>>()) {}

SoftwareCanvas::~SoftwareCanvas() = default;

void SoftwareCanvas::AddSprite(const std::string& name, const Image& image) {
    auto p = std::make_shared<Premultiplied>();
    p->width = image.Width();
    p->height = image.Height();
    p->pixels.assign(size_t(p->width) * size_t(p->height) + 1, 0u);  // a spare pixel past the end
    p->first.assign(size_t(p->height), p->width);
    p->last.assign(size_t(p->height), -1);
    for (int y = 0; y < p->height; ++y)
        for (int x = 0; x < p->width; ++x) {
            const Rgba8 s = image.At(x, y);
            const uint32_t r = (uint32_t(s.r) * s.a + 127) / 255, g = (uint32_t(s.g) * s.a + 127) / 255,
                           b = (uint32_t(s.b) * s.a + 127) / 255;
            const uint32_t pixel = uint32_t(s.a) << 24 | r << 16 | g << 8 | b;
            p->pixels[size_t(y) * size_t(p->width) + size_t(x)] = pixel;
            p->opaque = p->opaque && s.a == 255;
            if (pixel != 0u) {
                p->first[size_t(y)] = std::min(p->first[size_t(y)], x);
                p->last[size_t(y)] = x;
            }
        }
    _sprites[name] = std::move(p);
}

void SoftwareCanvas::TextPosition(const DrawCmd& c, int w, int h, float& x, float& y) {
    const float left = c.center.x - c.size.x * 0.5f;
    x = c.align < 0 ? left : c.align > 0 ? left + c.size.x - float(w) : c.center.x - float(w) * 0.5f;
    y = c.center.y - float(h) * 0.5f;
    x = std::round(x);
    y = std::round(y);
}

Image SoftwareCanvas::ToImage() const {
    Image out(_width, _height);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const uint32_t p = _pixels[size_t(y) * size_t(_width) + size_t(x)];
            out.At(x, y) = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255};
        }
    return out;
}

void SoftwareCanvas::Render(const DrawList& list, const TextSource& text, const MissingSprite& missing, int threads) {
    const auto& cmds = list.Commands();
    // Sort keys with the submission index below them: equal keys keep their order, and
    // sorting plain numbers needs no scratch memory.
    _order.resize(cmds.size());
    for (size_t i = 0; i < cmds.size(); ++i)
        _order[i] = uint64_t(uint32_t(cmds[i].sortKey) ^ 0x80000000u) << 32 | uint64_t(i);
    std::sort(_order.begin(), _order.end());

    std::vector<Job>& jobs = *_jobs;
    jobs.clear();
    auto place = [&](Job j, Vec2 center, Vec2 size, float degrees, Rect clip) {
        if (size.x <= 0.f || size.y <= 0.f) return;
        const float sw = j.sx1 - j.sx0, sh = j.sy1 - j.sy0;
        const float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
        j.a = sw * cs / size.x;
        j.b = sw * sn / size.x;
        j.c = j.sx0 + 0.5f * sw - j.a * center.x - j.b * center.y;
        j.d = -sh * sn / size.y;
        j.e = sh * cs / size.y;
        j.f = j.sy0 + 0.5f * sh - j.d * center.x - j.e * center.y;
        const float hx = 0.5f * (std::fabs(size.x * cs) + std::fabs(size.y * sn));
        const float hy = 0.5f * (std::fabs(size.x * sn) + std::fabs(size.y * cs));
        float bx0 = center.x - hx, by0 = center.y - hy, bx1 = center.x + hx, by1 = center.y + hy;
        if (clip.w > 0.f && clip.h > 0.f) {
            bx0 = std::max(bx0, clip.x); by0 = std::max(by0, clip.y);
            bx1 = std::min(bx1, clip.x + clip.w); by1 = std::min(by1, clip.y + clip.h);
        }
        j.x0 = std::max(0, int(std::floor(bx0)));
        j.y0 = std::max(0, int(std::floor(by0)));
        j.x1 = std::min(_width, int(std::ceil(bx1)));
        j.y1 = std::min(_height, int(std::ceil(by1)));
        if (j.x1 <= j.x0 || j.y1 <= j.y0) return;
        // A copy at the source's own size on whole pixels needs no filtering.
        j.aligned = degrees == 0.f && !j.flipX && !j.flipY && std::fabs(j.a - 1.f) < 1e-6f && std::fabs(j.e - 1.f) < 1e-6f &&
                    std::fabs(j.c - std::round(j.c)) < 1e-4f && std::fabs(j.f - std::round(j.f)) < 1e-4f;
        jobs.push_back(j);
    };

    for (uint64_t key : _order) {
        const DrawCmd& cmd = cmds[size_t(key & 0xFFFFFFFFu)];
        if (cmd.color.a <= 0.f) continue;
        Job j;
        j.tr = cmd.color.r; j.tg = cmd.color.g; j.tb = cmd.color.b; j.ta = std::min(1.f, cmd.color.a);
        j.additive = cmd.blend == DrawBlend::Additive;
        switch (cmd.kind) {
            case DrawKind::FillRect:
                place(j, cmd.center, cmd.size, cmd.rotationDeg, cmd.clip);
                break;
            case DrawKind::Text: {
                const Image* img = text ? text(cmd) : nullptr;
                if (!img || img->Empty()) break;
                j.coverage = img;
                j.additive = false;
                j.sx1 = float(img->Width());
                j.sy1 = float(img->Height());
                float x = 0, y = 0;
                TextPosition(cmd, img->Width(), img->Height(), x, y);
                place(j, {x + 0.5f * j.sx1, y + 0.5f * j.sy1}, {j.sx1, j.sy1}, cmd.rotationDeg, cmd.clip);
                break;
            }
            case DrawKind::Sprite: {
                auto it = _sprites.find(cmd.texture);
                if (it == _sprites.end()) {
                    if (missing) missing(cmd.texture);
                    break;
                }
                const Premultiplied& img = *it->second;
                j.image = &img;
                j.flipX = (cmd.flip & 1) != 0;
                j.flipY = (cmd.flip & 2) != 0;
                j.fill = std::clamp(cmd.radialFill, 0.f, 1.f);
                if (j.fill <= 0.f) break;
                if (cmd.slice > 0.f && cmd.rotationDeg == 0.f && cmd.flip == 0 && j.fill >= 1.f) {
                    const float left = cmd.center.x - cmd.size.x * 0.5f, top = cmd.center.y - cmd.size.y * 0.5f;
                    const float b = float(std::min({int(cmd.slice), img.width / 2, img.height / 2}));
                    const float bx = std::min(cmd.slice, cmd.size.x * 0.5f), by = std::min(cmd.slice, cmd.size.y * 0.5f);
                    const float sx[4] = {0, b, float(img.width) - b, float(img.width)};
                    const float sy[4] = {0, b, float(img.height) - b, float(img.height)};
                    const float dx[4] = {left, left + bx, left + cmd.size.x - bx, left + cmd.size.x};
                    const float dy[4] = {top, top + by, top + cmd.size.y - by, top + cmd.size.y};
                    for (int row = 0; row < 3; ++row)
                        for (int col = 0; col < 3; ++col) {
                            Job part = j;
                            part.sx0 = sx[col]; part.sx1 = sx[col + 1];
                            part.sy0 = sy[row]; part.sy1 = sy[row + 1];
                            if (part.sx1 <= part.sx0 || part.sy1 <= part.sy0) continue;
                            place(part, {0.5f * (dx[col] + dx[col + 1]), 0.5f * (dy[row] + dy[row + 1])},
                                  {dx[col + 1] - dx[col], dy[row + 1] - dy[row]}, 0.f, cmd.clip);
                        }
                    break;
                }
                j.sx1 = float(img.width);
                j.sy1 = float(img.height);
                place(j, cmd.center, cmd.size, cmd.rotationDeg, cmd.clip);
                break;
            }
        }
    }

    // Bands of rows, each with the jobs that touch it in command order.
    const int bands = (_height + kBandRows - 1) / kBandRows;
    _tiles.resize(size_t(bands));
    for (auto& tile : _tiles) tile.clear();
    // What each band will cost, roughly (the pixels its jobs may touch): the dearest bands
    // are handed out first, so that the last one taken is a cheap one.
    _bandCost.assign(size_t(bands), uint64_t(_width));
    for (size_t i = 0; i < jobs.size(); ++i) {
        const Job& j = jobs[i];
        const int first = j.y0 / kBandRows, last = (j.y1 - 1) / kBandRows;
        for (int b = first; b <= last; ++b) {
            _tiles[size_t(b)].push_back(uint32_t(i));
            const int rows = std::min(j.y1, (b + 1) * kBandRows) - std::max(j.y0, b * kBandRows);
            _bandCost[size_t(b)] += uint64_t(rows) * uint64_t(j.x1 - j.x0) / kBandRows;
        }
    }
    _bandOrder.resize(size_t(bands));
    for (int b = 0; b < bands; ++b) _bandOrder[size_t(b)] = uint64_t(_bandCost[size_t(b)]) << 16 | uint64_t(0xFFFF - b);
    std::sort(_bandOrder.begin(), _bandOrder.end(), std::greater<>());

    if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    threads = std::clamp(threads, 1, bands);
    if (int(_scratch.size()) < threads) _scratch.resize(size_t(threads));
    for (Scratch& s : _scratch)
        if (s.col0.size() < size_t(_width) + 2) {
            const size_t n = size_t(_width) + 2;
            s.col0.resize(n); s.col1.resize(n); s.weight.resize(8 * n); s.rowA.resize(n); s.rowB.resize(n);
        }
    if (threads == 1) {
        for (int b = 0; b < bands; ++b) DrawBand(jobs, _tiles[size_t(b)], b * kBandRows, std::min(_height, (b + 1) * kBandRows), _scratch[0]);
        return;
    }
    if (!_workers || _workers->Count() != threads) {
        _workers.reset();
        _workers = std::make_unique<Workers>(threads - 1);
    }
    struct Frame {
        SoftwareCanvas* canvas;
        const std::vector<Job>* jobs;
        int bands;
        std::atomic<int> next{0};
    } frame{this, &jobs, bands};
    _workers->Run(
        [](void* ctx, int worker) {
            Frame& f = *static_cast<Frame*>(ctx);
            SoftwareCanvas& c = *f.canvas;
            for (int k = f.next.fetch_add(1, std::memory_order_relaxed); k < f.bands; k = f.next.fetch_add(1, std::memory_order_relaxed)) {
                const int b = 0xFFFF - int(c._bandOrder[size_t(k)] & 0xFFFFu);
                c.DrawBand(*f.jobs, c._tiles[size_t(b)], b * kBandRows, std::min(c._height, (b + 1) * kBandRows), c._scratch[size_t(worker)]);
            }
        },
        &frame);
}

namespace {

// Two 8-bit lanes at a time (0x00FF00FF and 0xFF00FF00 halves of a pixel).
inline uint32_t LerpPixel(uint32_t a, uint32_t b, uint32_t w) {  // w in 0..256
    const uint32_t rb = ((a & 0x00FF00FFu) * (256u - w) + (b & 0x00FF00FFu) * w) >> 8 & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256u - w) + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// x * k / 255 for the four lanes, k in 0..255.
inline uint32_t ScalePixel(uint32_t p, uint32_t k) {
    uint32_t rb = (p & 0x00FF00FFu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((p >> 8) & 0x00FF00FFu) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied source over an opaque destination.
inline uint32_t Over(uint32_t dst, uint32_t src) {
    return 0xFF000000u | ((ScalePixel(dst, 255u - (src >> 24)) + src) & 0x00FFFFFFu);
}

// Each of red, green and blue added and held at 255, two lanes at a time.
inline uint32_t AddSaturate(uint32_t dst, uint32_t src) {
    uint32_t rb = (dst & 0x00FF00FFu) + (src & 0x00FF00FFu);
    uint32_t g = (dst & 0x0000FF00u) + (src & 0x0000FF00u);
    rb |= ((rb & 0x01000100u) >> 8) * 0xFFu;
    g |= ((g & 0x00010000u) >> 8) * 0xFFu;
    return 0xFF000000u | (rb & 0x00FF00FFu) | (g & 0x0000FF00u);
}

// A premultiplied pixel onto the picture: light adds, anything else goes over.
inline void Put(uint32_t& dst, uint32_t src, bool additive) {
    const uint32_t alpha = src >> 24;
    if (additive) {
        if (src & 0x00FFFFFFu) dst = AddSaturate(dst, src);
    } else if (alpha == 255u) {
        dst = src;
    } else if (alpha != 0u) {
        dst = Over(dst, src);
    }
}

// How a job's pixels meet the picture: its tint as 0..255 factors on premultiplied colour
// (none when white and opaque) and its blend.
struct Tint {
    uint32_t ka = 255, kr = 255, kg = 255, kb = 255;
    bool plain = true;     // white and opaque: the pixels as they are
    bool even = false;     // one factor for all four channels (a fade)
    bool additive = false;
    bool opaque = false;   // plain, and every source pixel opaque: what it blends covers
    uint32_t Apply(uint32_t p) const {
        if (plain) return p;
        if (even) return ScalePixel(p, ka);
        const uint32_t a = ((p >> 24) * ka + 127) / 255, r = (((p >> 16) & 0xFFu) * kr + 127) / 255;
        const uint32_t g = (((p >> 8) & 0xFFu) * kg + 127) / 255, b = ((p & 0xFFu) * kb + 127) / 255;
        return a << 24 | r << 16 | g << 8 | b;
    }
};

// dst[i] takes the blend of top[i] and bottom[i] (`wy` of the bottom one, 0..256), tinted.
// Where the two rows are the same row the blend is skipped.
void CompositeSpanScalar(uint32_t* dst, const uint32_t* top, const uint32_t* bottom, int n, uint32_t wy, const Tint& t) {
    for (int i = 0; i < n; ++i) {
        const uint32_t a = top[i], b = bottom[i];
        if ((a | b) == 0u) continue;
        Put(dst[i], t.Apply(top == bottom ? a : LerpPixel(a, b, wy)), t.additive);
    }
}

#if defined(__SSE2__)
// The same arithmetic on 16-bit lanes, two pixels to a register: every lane's figure
// stays below 65536, so the results are those of the 32-bit formulas above, bit for bit.
inline __m128i Lerp16(__m128i a, __m128i b, __m128i w, __m128i wInv) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wInv), _mm_mullo_epi16(b, w)), 8);
}
inline __m128i Scale16(__m128i x, __m128i k) {  // round(x * k / 255)
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, k), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i Over16(__m128i dst, __m128i src) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    return _mm_add_epi16(Scale16(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha)), src);
}

template <bool kSameRow, bool kTinted, bool kAdditive, bool kCovers = false>
void CompositeSpanSimd(uint32_t* dst, const uint32_t* top, const uint32_t* bottom, int n, uint32_t wy, const Tint& t) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m128i w = _mm_set1_epi16(short(wy)), wInv = _mm_set1_epi16(short(256u - wy));
    const __m128i k = _mm_set_epi16(short(t.ka), short(t.kr), short(t.kg), short(t.kb), short(t.ka), short(t.kr), short(t.kg),
                                    short(t.kb));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i));
        const __m128i b = kSameRow ? a : _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(a, b), zero)) == 0xFFFF) continue;  // clear
        __m128i lo = _mm_unpacklo_epi8(a, zero), hi = _mm_unpackhi_epi8(a, zero);
        if (!kSameRow) {
            lo = Lerp16(lo, _mm_unpacklo_epi8(b, zero), w, wInv);
            hi = Lerp16(hi, _mm_unpackhi_epi8(b, zero), w, wInv);
        }
        if (kTinted) {
            lo = Scale16(lo, k);
            hi = Scale16(hi, k);
        }
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        if (kCovers) {
            _mm_storeu_si128(out, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        if (kAdditive) {
            _mm_storeu_si128(out, _mm_or_si128(_mm_adds_epu8(d, _mm_packus_epi16(lo, hi)), opaque));
        } else {
            lo = Over16(_mm_unpacklo_epi8(d, zero), lo);
            hi = Over16(_mm_unpackhi_epi8(d, zero), hi);
            _mm_storeu_si128(out, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
        }
    }
    CompositeSpanScalar(dst + i, top + i, kSameRow ? top + i : bottom + i, n - i, wy, t);
}
#endif

#if defined(KORVANE_CANVAS_AVX2)
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The same formulas on 256-bit registers: four pixels to a register in 16-bit lanes.
KORVANE_AVX2 inline __m256i Lerp16x(__m256i a, __m256i b, __m256i w, __m256i wInv) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, wInv), _mm256_mullo_epi16(b, w)), 8);
}
KORVANE_AVX2 inline __m256i Scale16x(__m256i x, __m256i k) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, k), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}
KORVANE_AVX2 inline __m256i Over16x(__m256i dst, __m256i src) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
    return _mm256_add_epi16(Scale16x(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)), src);
}

template <bool kSameRow, bool kTinted, bool kAdditive, bool kCovers = false>
KORVANE_AVX2 void CompositeSpanAvx2(uint32_t* dst, const uint32_t* top, const uint32_t* bottom, int n, uint32_t wy, const Tint& t) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i w = _mm256_set1_epi16(short(wy)), wInv = _mm256_set1_epi16(short(256u - wy));
    const __m256i k = _mm256_set1_epi64x(int64_t(uint64_t(t.ka) << 48 | uint64_t(t.kr) << 32 | uint64_t(t.kg) << 16 | uint64_t(t.kb)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i));
        const __m256i b = kSameRow ? a : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i));
        if (_mm256_testz_si256(_mm256_or_si256(a, b), _mm256_or_si256(a, b))) continue;  // clear
        __m256i lo = _mm256_unpacklo_epi8(a, zero), hi = _mm256_unpackhi_epi8(a, zero);
        if (!kSameRow) {
            lo = Lerp16x(lo, _mm256_unpacklo_epi8(b, zero), w, wInv);
            hi = Lerp16x(hi, _mm256_unpackhi_epi8(b, zero), w, wInv);
        }
        if (kTinted) {
            lo = Scale16x(lo, k);
            hi = Scale16x(hi, k);
        }
        __m256i* out = reinterpret_cast<__m256i*>(dst + i);
        if (kCovers) {
            _mm256_storeu_si256(out, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        if (kAdditive) {
            _mm256_storeu_si256(out, _mm256_or_si256(_mm256_adds_epu8(d, _mm256_packus_epi16(lo, hi)), opaque));
        } else {
            lo = Over16x(_mm256_unpacklo_epi8(d, zero), lo);
            hi = Over16x(_mm256_unpackhi_epi8(d, zero), hi);
            _mm256_storeu_si256(out, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
        }
    }
    _mm256_zeroupper();  // the rest runs on 128-bit registers
    CompositeSpanSimd<kSameRow, kTinted, kAdditive, kCovers>(dst + i, top + i, kSameRow ? top + i : bottom + i, n - i, wy, t);
}
#endif

// Picks the loop for the job. The packed loops rely on premultiplied colour (no channel
// above alpha), which the sprites are and a tint of at most white keeps.
void CompositeSpan(uint32_t* dst, const uint32_t* top, const uint32_t* bottom, int n, uint32_t wy, const Tint& t) {
#if defined(__SSE2__)
    if (t.plain || (t.kr <= t.ka && t.kg <= t.ka && t.kb <= t.ka)) {
        const bool same = top == bottom;
        using Fn = void (*)(uint32_t*, const uint32_t*, const uint32_t*, int, uint32_t, const Tint&);
#if defined(KORVANE_CANVAS_AVX2)
        if (n >= 8 && HasAvx2()) {
            static constexpr Fn wide[10] = {CompositeSpanAvx2<false, false, false>, CompositeSpanAvx2<false, false, true>,
                                            CompositeSpanAvx2<false, true, false>,  CompositeSpanAvx2<false, true, true>,
                                            CompositeSpanAvx2<true, false, false>,  CompositeSpanAvx2<true, false, true>,
                                            CompositeSpanAvx2<true, true, false>,   CompositeSpanAvx2<true, true, true>,
                                            CompositeSpanAvx2<false, false, false, true>, CompositeSpanAvx2<true, false, false, true>};
            wide[t.opaque ? (same ? 9 : 8) : (same ? 4 : 0) | (t.plain ? 0 : 2) | (t.additive ? 1 : 0)](dst, top, bottom, n, wy, t);
            return;
        }
#endif
        if (t.opaque) {
            // Opaque over anything is the source itself.
            (same ? CompositeSpanSimd<true, false, false, true> : CompositeSpanSimd<false, false, false, true>)(dst, top, bottom, n, wy, t);
            return;
        }
        const bool tinted = !t.plain;
        static constexpr Fn table[8] = {CompositeSpanSimd<false, false, false>, CompositeSpanSimd<false, false, true>,
                                        CompositeSpanSimd<false, true, false>,  CompositeSpanSimd<false, true, true>,
                                        CompositeSpanSimd<true, false, false>,  CompositeSpanSimd<true, false, true>,
                                        CompositeSpanSimd<true, true, false>,   CompositeSpanSimd<true, true, true>};
        table[(same ? 4 : 0) | (tinted ? 2 : 0) | (t.additive ? 1 : 0)](dst, top, bottom, n, wy, t);
        return;
    }
#endif
    CompositeSpanScalar(dst, top, bottom, n, wy, t);
}

// A row of a turned (or otherwise freely mapped) sprite: pixel i samples the source at
// (u0 + du i, v0 + dv i), mirrored where the job flips, held between the pixel centres of
// the source rectangle, and blended from the four texels around it.
struct Walk {
    const uint32_t* texels = nullptr;
    int width = 0, lastV = 0;
    float u0 = 0, v0 = 0, du = 0, dv = 0;
    float mirrorU = 0, mirrorV = 0;  // sx0 + sx1 and sy0 + sy1 where the job flips, else 0
    bool flipU = false, flipV = false;
    float cu0 = 0, cu1 = 0, cv0 = 0, cv1 = 0;
};

// One pixel of the walk. The column to the right of the last one is read with no share
// (the sample is held at the last centre), which the spare pixel past the end allows.
inline uint32_t WalkSample(const Walk& w, int i) {
    const float fi = float(i);
    float u = w.u0 + w.du * fi, v = w.v0 + w.dv * fi;
    if (w.flipU) u = w.mirrorU - u;
    if (w.flipV) v = w.mirrorV - v;
    const float fu = std::min(std::max(u, w.cu0), w.cu1) - 0.5f, fv = std::min(std::max(v, w.cv0), w.cv1) - 0.5f;
    const int ux = int(fu), vy = int(fv), vy1 = std::min(vy + 1, w.lastV);
    const uint32_t* top = w.texels + size_t(vy) * size_t(w.width) + size_t(ux);
    const uint32_t* bottom = w.texels + size_t(vy1) * size_t(w.width) + size_t(ux);
    if ((top[0] | top[1] | bottom[0] | bottom[1]) == 0u) return 0u;
    const uint32_t wx = uint32_t((fu - float(ux)) * 256.f), wy = uint32_t((fv - float(vy)) * 256.f);
    return LerpPixel(LerpPixel(top[0], top[1], wx), LerpPixel(bottom[0], bottom[1], wx), wy);
}

void WalkSpanScalar(uint32_t* dst, int from, int n, const Walk& w, const Tint& t) {
    for (int i = from; i < n; ++i) {
        const uint32_t p = WalkSample(w, i);
        if (p) Put(dst[i], t.Apply(p), t.additive);
    }
}

#if defined(__SSE2__)
template <bool kTinted, bool kAdditive>
void WalkSpanSimd(uint32_t* dst, int from, int n, const Walk& w, const Tint& t) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const __m128i k = _mm_set_epi16(short(t.ka), short(t.kr), short(t.kg), short(t.kb), short(t.ka), short(t.kr), short(t.kg),
                                    short(t.kb));
    const __m128i full = _mm_set1_epi32(256);
    const __m128 step = _mm_set_ps(3.f, 2.f, 1.f, 0.f);
    const __m128 u0 = _mm_set1_ps(w.u0), v0 = _mm_set1_ps(w.v0), du = _mm_set1_ps(w.du), dv = _mm_set1_ps(w.dv);
    const __m128 cu0 = _mm_set1_ps(w.cu0), cu1 = _mm_set1_ps(w.cu1), cv0 = _mm_set1_ps(w.cv0), cv1 = _mm_set1_ps(w.cv1);
    const __m128 half = _mm_set1_ps(0.5f), scale = _mm_set1_ps(256.f);
    const __m128 mu = _mm_set1_ps(w.mirrorU), mv = _mm_set1_ps(w.mirrorV);
    alignas(16) int ux[4], vy[4];
    int i = from;
    for (; i + 4 <= n; i += 4) {
        const __m128 fi = _mm_add_ps(_mm_set1_ps(float(i)), step);
        __m128 u = _mm_add_ps(u0, _mm_mul_ps(du, fi)), v = _mm_add_ps(v0, _mm_mul_ps(dv, fi));
        if (w.flipU) u = _mm_sub_ps(mu, u);
        if (w.flipV) v = _mm_sub_ps(mv, v);
        const __m128 fu = _mm_sub_ps(_mm_min_ps(_mm_max_ps(u, cu0), cu1), half);
        const __m128 fv = _mm_sub_ps(_mm_min_ps(_mm_max_ps(v, cv0), cv1), half);
        const __m128i iu = _mm_cvttps_epi32(fu), iv = _mm_cvttps_epi32(fv);
        const __m128i wx = _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(fu, _mm_cvtepi32_ps(iu)), scale));
        const __m128i wy = _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(fv, _mm_cvtepi32_ps(iv)), scale));
        _mm_store_si128(reinterpret_cast<__m128i*>(ux), iu);
        _mm_store_si128(reinterpret_cast<__m128i*>(vy), iv);
        __m128i top[4], bottom[4];
        __m128i any = zero;
        for (int q = 0; q < 4; ++q) {
            const uint32_t* a = w.texels + size_t(vy[q]) * size_t(w.width) + size_t(ux[q]);
            const uint32_t* b = w.texels + size_t(std::min(vy[q] + 1, w.lastV)) * size_t(w.width) + size_t(ux[q]);
            top[q] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));
            bottom[q] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b));
            any = _mm_or_si128(any, _mm_or_si128(top[q], bottom[q]));
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) continue;  // clear all round
        // Per pixel q: (256 - wx) in lanes 0..3 and wx in lanes 4..7.
        const __m128i wxs = _mm_packs_epi32(_mm_sub_epi32(full, wx), wx);
        const __m128i wxq[4] = {_mm_shufflehi_epi16(_mm_shufflelo_epi16(wxs, 0x00), 0x00),
                                _mm_shufflehi_epi16(_mm_shufflelo_epi16(wxs, 0x55), 0x55),
                                _mm_shufflehi_epi16(_mm_shufflelo_epi16(wxs, 0xAA), 0xAA),
                                _mm_shufflehi_epi16(_mm_shufflelo_epi16(wxs, 0xFF), 0xFF)};
        __m128i mt[4], mb[4];
        for (int q = 0; q < 4; ++q) {
            mt[q] = _mm_mullo_epi16(_mm_unpacklo_epi8(top[q], zero), wxq[q]);
            mb[q] = _mm_mullo_epi16(_mm_unpacklo_epi8(bottom[q], zero), wxq[q]);
        }
        // wy per pixel in four lanes: pixels 0 and 1, then 2 and 3.
        const __m128i wy16 = _mm_packs_epi32(wy, wy);
        const __m128i wyPairs = _mm_unpacklo_epi16(wy16, wy16);
        const __m128i wyLo = _mm_unpacklo_epi32(wyPairs, wyPairs), wyHi = _mm_unpackhi_epi32(wyPairs, wyPairs);
        const __m128i full16 = _mm_set1_epi16(256);
        __m128i px[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i& m0 = mt[2 * h];
            const __m128i& m1 = mt[2 * h + 1];
            const __m128i t01 = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1)), 8);
            const __m128i b01 = _mm_srli_epi16(
                _mm_add_epi16(_mm_unpacklo_epi64(mb[2 * h], mb[2 * h + 1]), _mm_unpackhi_epi64(mb[2 * h], mb[2 * h + 1])), 8);
            const __m128i wv = h == 0 ? wyLo : wyHi;
            __m128i p = Lerp16(t01, b01, wv, _mm_sub_epi16(full16, wv));
            if (kTinted) p = Scale16(p, k);
            px[h] = p;
        }
        __m128i* out = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(out);
        if (kAdditive) {
            _mm_storeu_si128(out, _mm_or_si128(_mm_adds_epu8(d, _mm_packus_epi16(px[0], px[1])), opaque));
        } else {
            const __m128i lo = Over16(_mm_unpacklo_epi8(d, zero), px[0]);
            const __m128i hi = Over16(_mm_unpackhi_epi8(d, zero), px[1]);
            _mm_storeu_si128(out, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
        }
    }
    WalkSpanScalar(dst, i, n, w, t);
}
#endif

#if defined(KORVANE_CANVAS_AVX2)
// Eight pixels a step: the texel pairs are gathered for pixels 0 1 4 5 and 2 3 6 7, so
// that unpacking them gives pixel k beside pixel k + 4, as the 16-bit lanes want.
template <bool kTinted, bool kAdditive>
KORVANE_AVX2 void WalkSpanAvx2(uint32_t* dst, int n, const Walk& w, const Tint& t) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i k = _mm256_set1_epi64x(int64_t(uint64_t(t.ka) << 48 | uint64_t(t.kr) << 32 | uint64_t(t.kg) << 16 | uint64_t(t.kb)));
    const __m256i full = _mm256_set1_epi32(256), full16 = _mm256_set1_epi16(256);
    const __m256i width = _mm256_set1_epi32(w.width), lastV = _mm256_set1_epi32(w.lastV), one = _mm256_set1_epi32(1);
    const __m256i split = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    const __m256 step = _mm256_setr_ps(0.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f);
    const __m256 u0 = _mm256_set1_ps(w.u0), v0 = _mm256_set1_ps(w.v0), du = _mm256_set1_ps(w.du), dv = _mm256_set1_ps(w.dv);
    const __m256 cu0 = _mm256_set1_ps(w.cu0), cu1 = _mm256_set1_ps(w.cu1), cv0 = _mm256_set1_ps(w.cv0), cv1 = _mm256_set1_ps(w.cv1);
    const __m256 half = _mm256_set1_ps(0.5f), scale = _mm256_set1_ps(256.f);
    const __m256 mu = _mm256_set1_ps(w.mirrorU), mv = _mm256_set1_ps(w.mirrorV);
    const long long* base = reinterpret_cast<const long long*>(w.texels);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256 fi = _mm256_add_ps(_mm256_set1_ps(float(i)), step);
        __m256 u = _mm256_add_ps(u0, _mm256_mul_ps(du, fi)), v = _mm256_add_ps(v0, _mm256_mul_ps(dv, fi));
        if (w.flipU) u = _mm256_sub_ps(mu, u);
        if (w.flipV) v = _mm256_sub_ps(mv, v);
        const __m256 fu = _mm256_sub_ps(_mm256_min_ps(_mm256_max_ps(u, cu0), cu1), half);
        const __m256 fv = _mm256_sub_ps(_mm256_min_ps(_mm256_max_ps(v, cv0), cv1), half);
        const __m256i iu = _mm256_cvttps_epi32(fu), iv = _mm256_cvttps_epi32(fv);
        const __m256i wx = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_sub_ps(fu, _mm256_cvtepi32_ps(iu)), scale));
        const __m256i wy = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_sub_ps(fv, _mm256_cvtepi32_ps(iv)), scale));
        const __m256i topAt = _mm256_permutevar8x32_epi32(_mm256_add_epi32(_mm256_mullo_epi32(iv, width), iu), split);
        const __m256i bottomRow = _mm256_min_epi32(_mm256_add_epi32(iv, one), lastV);
        const __m256i bottomAt = _mm256_permutevar8x32_epi32(_mm256_add_epi32(_mm256_mullo_epi32(bottomRow, width), iu), split);
        const __m256i tA = _mm256_i32gather_epi64(base, _mm256_castsi256_si128(topAt), 4);
        const __m256i tB = _mm256_i32gather_epi64(base, _mm256_extracti128_si256(topAt, 1), 4);
        const __m256i bA = _mm256_i32gather_epi64(base, _mm256_castsi256_si128(bottomAt), 4);
        const __m256i bB = _mm256_i32gather_epi64(base, _mm256_extracti128_si256(bottomAt, 1), 4);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(tA, tB), _mm256_or_si256(bA, bB));
        if (_mm256_testz_si256(any, any)) continue;  // clear all round
        // (256 - wx) then wx, four lanes each, for pixel q in the low lane and q + 4 in the high.
        const __m256i wxs = _mm256_packs_epi32(_mm256_sub_epi32(full, wx), wx);
        const __m256i w0 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wxs, 0x00), 0x00);
        const __m256i w1 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wxs, 0x55), 0x55);
        const __m256i w2 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wxs, 0xAA), 0xAA);
        const __m256i w3 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wxs, 0xFF), 0xFF);
        const __m256i t0 = _mm256_mullo_epi16(_mm256_unpacklo_epi8(tA, zero), w0), t1 = _mm256_mullo_epi16(_mm256_unpackhi_epi8(tA, zero), w1);
        const __m256i t2 = _mm256_mullo_epi16(_mm256_unpacklo_epi8(tB, zero), w2), t3 = _mm256_mullo_epi16(_mm256_unpackhi_epi8(tB, zero), w3);
        const __m256i b0 = _mm256_mullo_epi16(_mm256_unpacklo_epi8(bA, zero), w0), b1 = _mm256_mullo_epi16(_mm256_unpackhi_epi8(bA, zero), w1);
        const __m256i b2 = _mm256_mullo_epi16(_mm256_unpacklo_epi8(bB, zero), w2), b3 = _mm256_mullo_epi16(_mm256_unpackhi_epi8(bB, zero), w3);
        // Pixels 0 1 | 4 5 and 2 3 | 6 7.
        const __m256i top01 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(t0, t1), _mm256_unpackhi_epi64(t0, t1)), 8);
        const __m256i top23 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(t2, t3), _mm256_unpackhi_epi64(t2, t3)), 8);
        const __m256i bot01 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(b0, b1), _mm256_unpackhi_epi64(b0, b1)), 8);
        const __m256i bot23 = _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(b2, b3), _mm256_unpackhi_epi64(b2, b3)), 8);
        const __m256i wy16 = _mm256_packs_epi32(wy, wy);
        const __m256i wyPairs = _mm256_unpacklo_epi16(wy16, wy16);
        const __m256i wy01 = _mm256_unpacklo_epi32(wyPairs, wyPairs), wy23 = _mm256_unpackhi_epi32(wyPairs, wyPairs);
        __m256i lo = Lerp16x(top01, bot01, wy01, _mm256_sub_epi16(full16, wy01));
        __m256i hi = Lerp16x(top23, bot23, wy23, _mm256_sub_epi16(full16, wy23));
        if (kTinted) {
            lo = Scale16x(lo, k);
            hi = Scale16x(hi, k);
        }
        __m256i* out = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(out);
        if (kAdditive) {
            _mm256_storeu_si256(out, _mm256_or_si256(_mm256_adds_epu8(d, _mm256_packus_epi16(lo, hi)), opaque));
        } else {
            lo = Over16x(_mm256_unpacklo_epi8(d, zero), lo);
            hi = Over16x(_mm256_unpackhi_epi8(d, zero), hi);
            _mm256_storeu_si256(out, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
        }
    }
    _mm256_zeroupper();  // the rest runs on 128-bit registers
    WalkSpanSimd<kTinted, kAdditive>(dst, i, n, w, t);
}
#endif

void WalkSpan(uint32_t* dst, int n, const Walk& w, const Tint& t) {
#if defined(__SSE2__)
    if (t.plain || (t.kr <= t.ka && t.kg <= t.ka && t.kb <= t.ka)) {
        const int which = (t.plain ? 0 : 2) | (t.additive ? 1 : 0);
#if defined(KORVANE_CANVAS_AVX2)
        if (n >= 8 && HasAvx2()) {
            using Wide = void (*)(uint32_t*, int, const Walk&, const Tint&);
            static constexpr Wide wide[4] = {WalkSpanAvx2<false, false>, WalkSpanAvx2<false, true>, WalkSpanAvx2<true, false>,
                                             WalkSpanAvx2<true, true>};
            wide[which](dst, n, w, t);
            return;
        }
#endif
        using Fn = void (*)(uint32_t*, int, int, const Walk&, const Tint&);
        static constexpr Fn table[4] = {WalkSpanSimd<false, false>, WalkSpanSimd<false, true>, WalkSpanSimd<true, false>,
                                        WalkSpanSimd<true, true>};
        table[which](dst, 0, n, w, t);
        return;
    }
#endif
    WalkSpanScalar(dst, 0, n, w, t);
}

// out[i] = the blend of src[col0[i]] and src[col1[i]]; weights[8 i..8 i+8) hold the share
// of the first (four lanes) and of the second (four lanes). The second column is the next
// one or, at the right edge, the same one with no share: a pair is read as one 64-bit word
// (the sprite keeps a spare pixel past its end for the very last one).
#if defined(KORVANE_CANVAS_AVX2)
// Pixels k and k + 1, each its two source columns times their shares.
KORVANE_AVX2 inline __m256i WeightedPairs(const uint32_t* src, const int* col0, const uint16_t* weights, int k) {
    const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + col0[k]));
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + col0[k + 1]));
    const __m256i p = _mm256_unpacklo_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1), _mm256_setzero_si256());
    return _mm256_mullo_epi16(p, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 8 * size_t(k))));
}

KORVANE_AVX2 int BlendColumnsAvx2(uint32_t* out, const uint32_t* src, const int* col0, const uint16_t* weights, int n) {
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i m0 = WeightedPairs(src, col0, weights, i), m1 = WeightedPairs(src, col0, weights, i + 2);
        const __m256i m2 = WeightedPairs(src, col0, weights, i + 4), m3 = WeightedPairs(src, col0, weights, i + 6);
        // Pixels i, i+2 | i+1, i+3 and i+4, i+6 | i+5, i+7, put back in order after packing.
        const __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(m0, m1), _mm256_unpackhi_epi64(m0, m1)), 8);
        const __m256i hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(m2, m3), _mm256_unpackhi_epi64(m2, m3)), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permutevar8x32_epi32(_mm256_packus_epi16(lo, hi), order));
    }
    _mm256_zeroupper();
    return i;
}
#endif

void BlendColumns(uint32_t* out, const uint32_t* src, const int* col0, const int* col1, const uint16_t* weights, int n) {
    int i = 0;
#if defined(KORVANE_CANVAS_AVX2)
    if (n >= 8 && HasAvx2()) i = BlendColumnsAvx2(out, src, col0, weights, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    auto pair = [&](int k) {
        const __m128i p = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + col0[k])), zero);
        return _mm_mullo_epi16(p, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * size_t(k))));
    };
    for (; i + 4 <= n; i += 4) {  // after the wide loop, if any
        const __m128i m0 = pair(i), m1 = pair(i + 1), m2 = pair(i + 2), m3 = pair(i + 3);
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1)), 8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(m2, m3), _mm_unpackhi_epi64(m2, m3)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t l = src[col0[i]], r = src[col1[i]];
        out[i] = (l | r) ? LerpPixel(l, r, weights[8 * size_t(i) + 4]) : 0u;
    }
}

}  // namespace

// An opaque sprite, neither tinted nor turned nor turned into a pie, whose source rectangle
// holds the centre of every pixel of rows y0..y1: each of those pixels takes its colour.
bool SoftwareCanvas::CoversBand(const Job& j, int y0, int y1) const {
    if (!j.image || !j.image->opaque || j.additive || j.b != 0.f || j.d != 0.f || j.fill < 1.f || j.a <= 0.f || j.e <= 0.f)
        return false;
    if (j.ta < 1.f || j.tr < 1.f || j.tg < 1.f || j.tb < 1.f) return false;
    if (j.x0 > 0 || j.x1 < _width || j.y0 > y0 || j.y1 < y1) return false;
    auto inside = [&j](float px, float py) {
        const float u = j.a * px + j.c, v = j.e * py + j.f;
        return u >= j.sx0 && u < j.sx1 && v >= j.sy0 && v < j.sy1;
    };
    return inside(0.5f, float(y0) + 0.5f) && inside(float(_width) - 0.5f, float(y1) - 0.5f);
}

void SoftwareCanvas::DrawBand(const std::vector<Job>& jobs, const std::vector<uint32_t>& tileJobs, int y0, int y1,
                              Scratch& scratch) {
    // The band starts black, unless its first job paints every pixel of it opaque.
    if (tileJobs.empty() || !CoversBand(jobs[tileJobs.front()], y0, y1))
        std::fill(_pixels.begin() + ptrdiff_t(y0) * _width, _pixels.begin() + ptrdiff_t(y1) * _width, 0xFF000000u);
    for (uint32_t index : tileJobs) {
        const Job& j = jobs[index];
        const int ya = std::max(y0, j.y0), yb = std::min(y1, j.y1);
        if (ya >= yb) continue;
        // The tint as 0..255 factors on premultiplied colour; white and opaque skips it.
        Tint tn;
        tn.ka = uint32_t(std::clamp(j.ta, 0.f, 1.f) * 255.f + 0.5f);
        tn.kr = uint32_t(std::clamp(j.tr * j.ta, 0.f, 1.f) * 255.f + 0.5f);
        tn.kg = uint32_t(std::clamp(j.tg * j.ta, 0.f, 1.f) * 255.f + 0.5f);
        tn.kb = uint32_t(std::clamp(j.tb * j.ta, 0.f, 1.f) * 255.f + 0.5f);
        tn.plain = tn.ka == 255 && tn.kr == 255 && tn.kg == 255 && tn.kb == 255;
        tn.even = tn.kr == tn.ka && tn.kg == tn.ka && tn.kb == tn.ka;
        tn.additive = j.additive;
        tn.opaque = tn.plain && !j.additive && j.image && j.image->opaque;
        auto tint = [&tn](uint32_t p) { return tn.Apply(p); };
        const uint32_t solid = tint(0xFFFFFFFFu);
        const int iw = j.image ? j.image->width : j.coverage ? j.coverage->Width() : 1;
        const uint32_t* texels = j.image ? j.image->pixels.data() : nullptr;
        const Rgba8* glyphs = j.coverage ? &j.coverage->At(0, 0) : nullptr;
        auto fetch = [&](int x, int y) -> uint32_t {
            if (texels) return texels[size_t(y) * size_t(iw) + size_t(x)];
            return uint32_t(glyphs[size_t(y) * size_t(iw) + size_t(x)].a) * 0x01010101u;
        };
        const bool sampled = texels || glyphs;
        // Samples are taken between pixel centres of the source rectangle, never outside it.
        const float cu0 = j.sx0 + 0.5f, cu1 = std::max(cu0, j.sx1 - 0.5f);
        const float cv0 = j.sy0 + 0.5f, cv1 = std::max(cv0, j.sy1 - 0.5f);
        const int lastU = int(j.sx1) - 1, lastV = int(j.sy1) - 1;
        auto inside = [&](int x, float py) {
            const float px = float(x) + 0.5f;
            const float u = j.a * px + j.b * py + j.c, v = j.d * px + j.e * py + j.f;
            return u >= j.sx0 && u < j.sx1 && v >= j.sy0 && v < j.sy1;
        };
        // Scaled but not turned: every row of the job samples the same columns, and rows of
        // the picture that land on the same source row share their horizontal blend.
        const bool straight = j.b == 0.f && j.d == 0.f && j.fill >= 1.f;  // no turn, no pie
        const bool spanCache = straight && texels && !j.aligned;
        int cachedXs = -1, cachedXe = -1;
        bool spanKnown = false;  // straight: every row inside the source takes the same run
        int knownXs = 0, knownXe = 0;
        int keyA = -1, keyB = -1;  // source rows blended into rowA / rowB
        const float perColumn = j.a > 0.f ? 1.f / j.a : 0.f;  // pixels per source column
        for (int y = ya; y < yb; ++y) {
            uint32_t* row = _pixels.data() + size_t(y) * size_t(_width);
            const float py = float(y) + 0.5f;
            // A straight job's rows inside the source all take the run the first one took.
            int xs = knownXs, xe = knownXe;
            if (spanKnown) {
                const float rv = j.e * py + j.f;
                if (!(rv >= j.sy0 && rv < j.sy1)) continue;
            } else {
                // The run of pixels whose centres fall inside the (turned) rectangle on this row.
                float lo = float(j.x0), hi = float(j.x1);
                auto bound = [&](float k, float base, float from, float to) {  // from <= k x + base < to
                    if (std::fabs(k) < 1e-12f) {
                        if (base < from || base >= to) hi = lo;  // the whole row is outside
                        return;
                    }
                    float t0 = (from - base) / k, t1 = (to - base) / k;
                    if (t0 > t1) std::swap(t0, t1);
                    lo = std::max(lo, t0 - 0.5f);
                    hi = std::min(hi, t1 - 0.5f);
                };
                bound(j.a, j.b * py + j.c, j.sx0, j.sx1);
                bound(j.d, j.e * py + j.f, j.sy0, j.sy1);
                xs = std::max(j.x0, int(std::ceil(lo)) - 1), xe = std::min(j.x1, int(std::ceil(hi)) + 1);
                while (xs < xe && !inside(xs, py)) ++xs;
                while (xe > xs && !inside(xe - 1, py)) --xe;
                if (xs >= xe) continue;
                if (straight) spanKnown = true, knownXs = xs, knownXe = xe;
            }
            float u = j.a * (float(xs) + 0.5f) + j.b * py + j.c;
            float v = j.d * (float(xs) + 0.5f) + j.e * py + j.f;
            if (!sampled) {
                if (j.additive) {
                    if (solid & 0x00FFFFFFu)
                        for (int x = xs; x < xe; ++x) row[x] = AddSaturate(row[x], solid);
                } else if ((solid >> 24) == 255u) {
                    std::fill(row + xs, row + xe, solid);
                } else if ((solid >> 24) != 0u) {
                    for (int x = xs; x < xe; ++x) row[x] = Over(row[x], solid);
                }
                continue;
            }
            if (straight && j.aligned) {
                // Whole pixels at the source's own size: walk both rows side by side.
                const int sy = std::min(int(v), lastV);
                int sx = std::min(int(u), lastU);
                int x = xs;
                if (texels) {
                    // The run inside the source row goes by whole rows; past its end the
                    // last column repeats.
                    const int inside = std::max(0, std::min(xe - xs, lastU - sx + 1));
                    const uint32_t* src = texels + size_t(sy) * size_t(iw) + size_t(sx);
                    CompositeSpan(row + xs, src, src, inside, 0, tn);
                    x += inside;
                    sx += inside;
                }
                for (; x < xe; ++x, ++sx) Put(row[x], tint(fetch(std::min(sx, lastU), sy)), j.additive);
                continue;
            }
            if (spanCache) {
                const int n = xe - xs;
                if (xs != cachedXs || xe != cachedXe) {
                    // Which two source columns each pixel blends, and how much of each.
                    for (int i = 0; i < n; ++i, u += j.a) {
                        const float mu = j.flipX ? j.sx0 + j.sx1 - u : u;
                        const float fu = std::clamp(mu, cu0, cu1) - 0.5f;
                        const int ux = int(fu);
                        scratch.col0[size_t(i)] = ux;
                        scratch.col1[size_t(i)] = std::min(ux + 1, lastU);
                        const uint64_t wx = uint64_t((fu - float(ux)) * 256.f);
                        const uint64_t lanes[2] = {(256u - wx) * 0x0001000100010001ull, wx * 0x0001000100010001ull};
                        std::memcpy(scratch.weight.data() + 8 * size_t(i), lanes, sizeof(lanes));
                    }

                    cachedXs = xs;
                    cachedXe = xe;
                    keyA = keyB = -1;

                }
                const float mv = j.flipY ? j.sy0 + j.sy1 - v : v;
                const float fv = std::clamp(mv, cv0, cv1) - 0.5f;
                const int vy = int(fv), vy1 = std::min(vy + 1, lastV);
                const uint32_t wy = uint32_t((fv - float(vy)) * 256.f);
                auto blendRow = [&](int sourceRow) -> int {  // 0: rowA, 1: rowB
                    if (keyA == sourceRow) return 0;
                    if (keyB == sourceRow) return 1;
                    // Refill the buffer this row does not also need.
                    const int into = keyA != vy && keyA != vy1 ? 0 : 1;
                    uint32_t* out = into == 0 ? scratch.rowA.data() : scratch.rowB.data();
                    (into == 0 ? keyA : keyB) = sourceRow;
                    // Only the pixels that reach the source row's visible columns are worked out.
                    const int first = j.image->first[size_t(sourceRow)], last = j.image->last[size_t(sourceRow)];
                    const int* c0 = scratch.col0.data();
                    const int* c1 = scratch.col1.data();
                    int lo = 0, hi = 0;
                    if (first <= last) {
                        // A row that reaches past both ends of the columns sampled blends them
                        // all. Otherwise the ends are found from where the columns' steady
                        // pace puts them, then moved to the exact pixel.
                        const bool whole = !j.flipX ? first <= c1[0] && last >= c0[n - 1] : last >= c0[0] && first <= c1[n - 1];
                        if (whole) {
                            hi = n;
                        } else {
                            auto settle = [n](auto before, int guess) {  // the first pixel not `before`
                                int i = std::clamp(guess, 0, n);
                                while (i < n && before(i)) ++i;
                                while (i > 0 && !before(i - 1)) --i;
                                return i;
                            };
                            auto at = [&](int column) { return int(float(j.flipX ? c0[0] - column : column - c0[0]) * perColumn); };
                            if (!j.flipX) {
                                lo = settle([&](int i) { return c1[i] < first; }, at(first - 1));
                                hi = settle([&](int i) { return c0[i] <= last; }, at(last + 1));
                            } else {
                                lo = settle([&](int i) { return c0[i] > last; }, at(last + 1));
                                hi = settle([&](int i) { return c1[i] >= first; }, at(first - 1));
                            }
                            hi = std::max(lo, hi);
                        }
                    }
                    std::memset(out, 0, size_t(lo) * sizeof(uint32_t));
                    std::memset(out + hi, 0, size_t(n - hi) * sizeof(uint32_t));
                    BlendColumns(out + lo, texels + size_t(sourceRow) * size_t(iw), c0 + lo, c1 + lo, scratch.weight.data() + 8 * size_t(lo), hi - lo);
                    (into == 0 ? scratch.loA : scratch.loB) = lo;
                    (into == 0 ? scratch.hiA : scratch.hiB) = hi;
                    return into;
                };
                const int t = blendRow(vy), b = vy1 == vy ? t : blendRow(vy1);
                const uint32_t* top = t == 0 ? scratch.rowA.data() : scratch.rowB.data();
                const uint32_t* bottom = b == 0 ? scratch.rowA.data() : scratch.rowB.data();
                int lo = t == 0 ? scratch.loA : scratch.loB, hi = t == 0 ? scratch.hiA : scratch.hiB;
                if (b != t) {
                    const int blo = b == 0 ? scratch.loA : scratch.loB, bhi = b == 0 ? scratch.hiA : scratch.hiB;
                    if (lo >= hi) lo = blo, hi = bhi;
                    else if (blo < bhi) lo = std::min(lo, blo), hi = std::max(hi, bhi);
                }
                if (lo < hi) CompositeSpan(row + xs + lo, top + lo, bottom + lo, hi - lo, wy, tn);
                continue;
            }
            if (texels && j.fill >= 1.f) {
                Walk w;
                w.texels = texels;
                w.width = iw;
                w.lastV = lastV;
                w.u0 = u; w.v0 = v; w.du = j.a; w.dv = j.d;
                w.flipU = j.flipX; w.flipV = j.flipY;
                w.mirrorU = j.sx0 + j.sx1; w.mirrorV = j.sy0 + j.sy1;
                w.cu0 = cu0; w.cu1 = cu1; w.cv0 = cv0; w.cv1 = cv1;
                WalkSpan(row + xs, xe - xs, w, tn);
                continue;
            }
            for (int x = xs; x < xe; ++x, u += j.a, v += j.d) {
                if (j.fill < 1.f) {
                    const float nu = (u - j.sx0) / (j.sx1 - j.sx0) - 0.5f, nv = (v - j.sy0) / (j.sy1 - j.sy0) - 0.5f;
                    float turn = std::atan2(nu, -nv) * (0.5f / 3.14159265f);
                    if (turn < 0.f) turn += 1.f;
                    if (turn >= j.fill) continue;
                }
                const float mu = j.flipX ? j.sx0 + j.sx1 - u : u, mv = j.flipY ? j.sy0 + j.sy1 - v : v;
                const float fu = std::clamp(mu, cu0, cu1) - 0.5f, fv = std::clamp(mv, cv0, cv1) - 0.5f;
                const int ux = int(fu), vy = int(fv);
                const int ux1 = std::min(ux + 1, lastU), vy1 = std::min(vy + 1, lastV);
                const uint32_t p00 = fetch(ux, vy), p10 = fetch(ux1, vy), p01 = fetch(ux, vy1), p11 = fetch(ux1, vy1);
                if ((p00 | p10 | p01 | p11) == 0u) continue;  // clear all round: nothing to add
                const uint32_t wx = uint32_t((fu - float(ux)) * 256.f), wy = uint32_t((fv - float(vy)) * 256.f);
                const uint32_t top = LerpPixel(p00, p10, wx);
                const uint32_t bottom = LerpPixel(p01, p11, wx);
                Put(row[x], tint(LerpPixel(top, bottom, wy)), j.additive);
            }
        }
    }
}

}  // namespace eng
