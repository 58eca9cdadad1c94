#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

inline float Ch(uint32_t p, int shift) { return float((p >> shift) & 0xFFu); }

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

SoftwareCanvas::SoftwareCanvas(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)), _pixels(size_t(_width) * size_t(_height), 0xFF000000u) {}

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
    _order.resize(cmds.size());
    for (size_t i = 0; i < cmds.size(); ++i) _order[i] = uint32_t(i);
    std::stable_sort(_order.begin(), _order.end(), [&](uint32_t l, uint32_t r) { return cmds[l].sortKey < cmds[r].sortKey; });

    std::vector<Job> jobs;
    jobs.reserve(cmds.size() + 16);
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

    for (uint32_t index : _order) {
        const DrawCmd& cmd = cmds[index];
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
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back([&, t] { DrawBand(jobs, _height * t / threads, _height * (t + 1) / threads); });
    DrawBand(jobs, 0, _height / threads);
    for (std::thread& t : pool) t.join();
}

void SoftwareCanvas::DrawBand(const std::vector<Job>& jobs, int y0, int y1) {
    std::fill(_pixels.begin() + ptrdiff_t(y0) * _width, _pixels.begin() + ptrdiff_t(y1) * _width, 0xFF000000u);
    for (const Job& j : jobs) {
        const int ya = std::max(y0, j.y0), yb = std::min(y1, j.y1);
        if (ya >= yb) continue;
        // Premultiplied tint.
        const float kr = j.tr * j.ta, kg = j.tg * j.ta, kb = j.tb * j.ta, ka = j.ta;
        const int iw = j.image ? j.image->width : j.coverage ? j.coverage->Width() : 1;
        // Samples are taken between pixel centres of the source rectangle, never outside it.
        const float cu0 = j.sx0 + 0.5f, cu1 = j.sx1 - 0.5f, cv0 = j.sy0 + 0.5f, cv1 = j.sy1 - 0.5f;
        auto fetch = [&](int x, int y, float& r, float& g, float& b, float& a) {
            if (j.image) {
                const uint32_t p = j.image->pixels[size_t(y) * size_t(iw) + size_t(x)];
                a = Ch(p, 24); r = Ch(p, 16); g = Ch(p, 8); b = Ch(p, 0);
            } else {
                a = r = g = b = float(j.coverage->At(x, y).a);
            }
        };
        for (int y = ya; y < yb; ++y) {
            uint32_t* row = _pixels.data() + size_t(y) * size_t(_width);
            const float py = float(y) + 0.5f;
            float u = j.a * (float(j.x0) + 0.5f) + j.b * py + j.c;
            float v = j.d * (float(j.x0) + 0.5f) + j.e * py + j.f;
            for (int x = j.x0; x < j.x1; ++x, u += j.a, v += j.d) {
                if (u < j.sx0 || u >= j.sx1 || v < j.sy0 || v >= j.sy1) continue;
                if (j.fill < 1.f) {
                    const float nu = (u - j.sx0) / (j.sx1 - j.sx0) - 0.5f, nv = (v - j.sy0) / (j.sy1 - j.sy0) - 0.5f;
                    float turn = std::atan2(nu, -nv) * (0.5f / 3.14159265f);
                    if (turn < 0.f) turn += 1.f;
                    if (turn >= j.fill) continue;
                }
                float sr, sg, sb, sa;
                if (!j.image && !j.coverage) {
                    sr = sg = sb = sa = 255.f;
                } else if (j.aligned) {
                    fetch(int(u), int(v), sr, sg, sb, sa);
                } else {
                    const float mu = j.flipX ? j.sx0 + j.sx1 - u : u, mv = j.flipY ? j.sy0 + j.sy1 - v : v;
                    const float fu = std::clamp(mu, cu0, std::max(cu0, cu1)) - 0.5f;
                    const float fv = std::clamp(mv, cv0, std::max(cv0, cv1)) - 0.5f;
                    const int ux = int(fu), vy = int(fv);
                    const float tx = fu - float(ux), ty = fv - float(vy);
                    const int ux1 = std::min(ux + 1, int(j.sx1) - 1), vy1 = std::min(vy + 1, int(j.sy1) - 1);
                    float r00, g00, b00, a00, r10, g10, b10, a10, r01, g01, b01, a01, r11, g11, b11, a11;
                    fetch(ux, vy, r00, g00, b00, a00);
                    fetch(ux1, vy, r10, g10, b10, a10);
                    fetch(ux, vy1, r01, g01, b01, a01);
                    fetch(ux1, vy1, r11, g11, b11, a11);
                    const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
                    sr = r00 * w00 + r10 * w10 + r01 * w01 + r11 * w11;
                    sg = g00 * w00 + g10 * w10 + g01 * w01 + g11 * w11;
                    sb = b00 * w00 + b10 * w10 + b01 * w01 + b11 * w11;
                    sa = a00 * w00 + a10 * w10 + a01 * w01 + a11 * w11;
                }
                if (sa <= 0.f) continue;
                sr *= kr; sg *= kg; sb *= kb; sa *= ka;
                const uint32_t dst = row[x];
                float dr = Ch(dst, 16), dg = Ch(dst, 8), db = Ch(dst, 0);
                if (j.additive) {
                    dr += sr; dg += sg; db += sb;
                } else {
                    const float keep = 1.f - sa * (1.f / 255.f);
                    dr = sr + dr * keep; dg = sg + dg * keep; db = sb + db * keep;
                }
                const uint32_t r = uint32_t(std::min(255.f, dr) + 0.5f), g = uint32_t(std::min(255.f, dg) + 0.5f),
                               b = uint32_t(std::min(255.f, db) + 0.5f);
                row[x] = 0xFF000000u | r << 16 | g << 8 | b;
            }
        }
    }
}

}  // namespace eng
