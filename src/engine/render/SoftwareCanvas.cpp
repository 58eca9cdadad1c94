#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;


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

// Threads that wait for a frame, each draw its share of bands, and wait again.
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
                    lock.unlock();
                    task(context, i + 1);
                    lock.lock();
                    if (--pending == 0) done.notify_one();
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
    // Runs work(context, 0) here and work(context, 1..count) on the workers, and returns
    // when all are done (a plain function and pointer: nothing is allocated per frame).
    void Run(void (*work)(void*, int), void* ctx) {
        {
            std::lock_guard lock(mutex);
            task = work;
            context = ctx;
            pending = int(threads.size());
            ++generation;
        }
        wake.notify_all();
        work(ctx, 0);
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return pending == 0; });
    }
    int Count() const { return int(threads.size()) + 1; }

    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake, done;
    void (*task)(void*, int) = nullptr;
    void* context = nullptr;
    uint64_t generation = 0;
    int pending = 0;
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
    p->pixels.resize(size_t(p->width) * size_t(p->height));
    for (int y = 0; y < p->height; ++y)
        for (int x = 0; x < p->width; ++x) {
            const Rgba8 s = image.At(x, y);
            const uint32_t r = (uint32_t(s.r) * s.a + 127) / 255, g = (uint32_t(s.g) * s.a + 127) / 255,
                           b = (uint32_t(s.b) * s.a + 127) / 255;
            p->pixels[size_t(y) * size_t(p->width) + size_t(x)] = uint32_t(s.a) << 24 | r << 16 | g << 8 | b;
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

    if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    threads = std::clamp(threads, 1, std::max(1, _height / 16));
    if (threads == 1) {
        DrawBand(jobs, 0, _height);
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
    } frame{this, &jobs, threads};
    _workers->Run(
        [](void* ctx, int band) {
            const Frame& f = *static_cast<const Frame*>(ctx);
            const int h = f.canvas->_height;
            f.canvas->DrawBand(*f.jobs, h * band / f.bands, h * (band + 1) / f.bands);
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

inline uint32_t AddSaturate(uint32_t dst, uint32_t src) {
    const uint32_t r = std::min(255u, ((dst >> 16) & 0xFFu) + ((src >> 16) & 0xFFu));
    const uint32_t g = std::min(255u, ((dst >> 8) & 0xFFu) + ((src >> 8) & 0xFFu));
    const uint32_t b = std::min(255u, (dst & 0xFFu) + (src & 0xFFu));
    return 0xFF000000u | r << 16 | g << 8 | b;
}

}  // namespace

void SoftwareCanvas::DrawBand(const std::vector<Job>& jobs, int y0, int y1) {
    std::fill(_pixels.begin() + ptrdiff_t(y0) * _width, _pixels.begin() + ptrdiff_t(y1) * _width, 0xFF000000u);
    for (const Job& j : jobs) {
        const int ya = std::max(y0, j.y0), yb = std::min(y1, j.y1);
        if (ya >= yb) continue;
        // The tint as 0..255 factors on premultiplied colour; white and opaque skips it.
        const uint32_t ka = uint32_t(std::clamp(j.ta, 0.f, 1.f) * 255.f + 0.5f);
        const uint32_t kr = uint32_t(std::clamp(j.tr * j.ta, 0.f, 1.f) * 255.f + 0.5f);
        const uint32_t kg = uint32_t(std::clamp(j.tg * j.ta, 0.f, 1.f) * 255.f + 0.5f);
        const uint32_t kb = uint32_t(std::clamp(j.tb * j.ta, 0.f, 1.f) * 255.f + 0.5f);
        const bool plain = ka == 255 && kr == 255 && kg == 255 && kb == 255;
        auto tint = [&](uint32_t p) {
            if (plain) return p;
            const uint32_t a = ((p >> 24) * ka + 127) / 255, r = (((p >> 16) & 0xFFu) * kr + 127) / 255;
            const uint32_t g = (((p >> 8) & 0xFFu) * kg + 127) / 255, b = ((p & 0xFFu) * kb + 127) / 255;
            return a << 24 | r << 16 | g << 8 | b;
        };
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
        for (int y = ya; y < yb; ++y) {
            uint32_t* row = _pixels.data() + size_t(y) * size_t(_width);
            const float py = float(y) + 0.5f;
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
            int xs = std::max(j.x0, int(std::ceil(lo)) - 1), xe = std::min(j.x1, int(std::ceil(hi)) + 1);
            while (xs < xe && !inside(xs, py)) ++xs;
            while (xe > xs && !inside(xe - 1, py)) --xe;
            if (xs >= xe) continue;
            auto put = [&](uint32_t& dst, uint32_t src) {
                const uint32_t alpha = src >> 24;
                if (j.additive) {
                    if (src & 0x00FFFFFFu) dst = AddSaturate(dst, src);
                } else if (alpha == 255u) {
                    dst = src;
                } else if (alpha != 0u) {
                    dst = Over(dst, src);
                }
            };
            float u = j.a * (float(xs) + 0.5f) + j.b * py + j.c;
            float v = j.d * (float(xs) + 0.5f) + j.e * py + j.f;
            if (!sampled) {
                for (int x = xs; x < xe; ++x) put(row[x], solid);
                continue;
            }
            const bool straight = j.b == 0.f && j.d == 0.f && j.fill >= 1.f;  // no turn, no pie
            if (straight && j.aligned) {
                // Whole pixels at the source's own size: walk both rows side by side.
                const int sy = std::min(int(v), lastV);
                int sx = std::min(int(u), lastU);
                for (int x = xs; x < xe; ++x, ++sx) put(row[x], tint(fetch(std::min(sx, lastU), sy)));
                continue;
            }
            if (straight && texels) {
                // Scaled but not turned: the two source rows are the same along the whole run.
                const float mv = j.flipY ? j.sy0 + j.sy1 - v : v;
                const float fv = std::clamp(mv, cv0, cv1) - 0.5f;
                const int vy = int(fv), vy1 = std::min(vy + 1, lastV);
                const uint32_t wy = uint32_t((fv - float(vy)) * 256.f);
                const uint32_t* top = texels + size_t(vy) * size_t(iw);
                const uint32_t* bottom = texels + size_t(vy1) * size_t(iw);
                for (int x = xs; x < xe; ++x, u += j.a) {
                    const float mu = j.flipX ? j.sx0 + j.sx1 - u : u;
                    const float fu = std::clamp(mu, cu0, cu1) - 0.5f;
                    const int ux = int(fu), ux1 = std::min(ux + 1, lastU);
                    const uint32_t wx = uint32_t((fu - float(ux)) * 256.f);
                    const uint32_t p = LerpPixel(LerpPixel(top[ux], top[ux1], wx), LerpPixel(bottom[ux], bottom[ux1], wx), wy);
                    put(row[x], tint(p));
                }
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
                const uint32_t wx = uint32_t((fu - float(ux)) * 256.f), wy = uint32_t((fv - float(vy)) * 256.f);
                const int ux1 = std::min(ux + 1, lastU), vy1 = std::min(vy + 1, lastV);
                const uint32_t top = LerpPixel(fetch(ux, vy), fetch(ux1, vy), wx);
                const uint32_t bottom = LerpPixel(fetch(ux, vy1), fetch(ux1, vy1), wx);
                put(row[x], tint(LerpPixel(top, bottom, wy)));
            }
        }
    }
}

}  // namespace eng
