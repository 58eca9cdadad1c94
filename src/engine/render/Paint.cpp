/*
 * Paints shapes, glows, blurs and image copies into a pixel buffer on the CPU. The shape fills
 * work out a coverage between 0 and 1 for each pixel, either from a signed distance over a clipped
 * box or, for polygons, from signed areas summed along each row, then pass it with the paint's
 * colour to BlendPixel. Pixels are stored with straight alpha, so blurring and resampling switch
 * to premultiplied floats and divide the alpha out again before storing. Painting acts at once on
 * what the image already holds, so order matters: shadows and outer glows are built from the alpha
 * present when they are called.
 */
#include "engine/render/Paint.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kInv255 = 1.f / 255.f;

// The cast truncates, so the added half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping
// first keeps 1.0 at 255 instead of wrapping.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// A shape off the image can leave x1 below x0. Loops over such a box simply do not run, but code
// that derives a size from it must check Empty() first.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Clips to the image and turns the inclusive maximum into an exclusive end: maxX = 7.2 gives ceil
// 8, then x1 = 9, so column 8 is still visited.
PixelBox BoxFor(const Image& img, float minX, float minY, float maxX, float maxY) {
    PixelBox b;
    b.x0 = std::max(0, int(std::floor(minX)));
    b.y0 = std::max(0, int(std::floor(minY)));
    b.x1 = std::min(img.Width(), int(std::ceil(maxX)) + 1);
    b.y1 = std::min(img.Height(), int(std::ceil(maxY)) + 1);
    return b;
}

// Distances are negative inside the shape. The edge becomes a ramp one pixel wide: -0.5 gives 1, 0
// gives 0.5, and 0.5 gives 0.
float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.f, 1.f); }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = ab.SqrLength();
    // Clamping t measures past either end to the end point itself, which makes stroke caps round.
    // A segment of almost no length skips the division and measures to a.
    const float t = len2 > 1e-12f ? std::clamp(Vec2::Dot(ap, ab) / len2, 0.f, 1.f) : 0.f;
    return (ap - ab * t).Length();
}

// Fills by per-pixel signed distance over a box; the workhorse of the round shapes.
template <class Fn>
void FillBySdf(Image& img, PixelBox box, const Paint& paint, Fn&& sdf) {
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            // Distance and paint are both evaluated at the pixel centre, so gradients line up with
            // the shapes they fill.
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float cov = Coverage(sdf(p));
            if (cov > 0.f) BlendPixel(img.At(x, y), paint.At(p), cov, paint.Mode());
        }
}

// Exact area coverage of closed contours: signed area is accumulated per cell along every
// edge and integrated along each row; |winding| clamps to 1 so overlaps count once.
void RasterizeContours(Image& img, const std::vector<std::span<const Vec2>>& contours, const Paint& paint) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto c : contours)
        for (Vec2 p : c) {
            minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
        }
    // With no points at all the starting bounds are still inverted.
    if (minX > maxX) return;
    // Rows are clipped to the image; columns span the whole shape so edges need no clipping.
    const int ox = int(std::floor(minX));
    const int y0 = std::max(0, int(std::floor(minY)));
    const int y1 = std::min(img.Height(), int(std::ceil(maxY)));
    if (y1 <= y0) return;
    // The spare columns keep the writes below inside the row. With x from 2 to 5, w is 5, and an
    // edge at x = 5 sits at column 3 and writes columns 3 and 4.
    const int w = int(std::ceil(maxX)) - ox + 2;
    const int h = y1 - y0;
    const size_t stride = size_t(w) + 2;
    std::vector<float> acc(stride * size_t(h), 0.f);

    for (auto c : contours) {
        const size_t n = c.size();
        // Fewer than three points enclose no area.
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = c[i], b = c[(i + 1) % n];
            // A horizontal edge crosses no row height, so it adds no winding, and its slope would
            // divide by zero.
            if (a.y == b.y) continue;
            float dir = 1.f;
            // Edges are walked downwards, while dir remembers the original direction. That sign is
            // what lets an oppositely wound contour cancel the outer one and leave a hole.
            if (a.y > b.y) { std::swap(a, b); dir = -1.f; }
            const float dxdy = (b.x - a.x) / (b.y - a.y);
            const int rowStart = std::max(y0, int(std::floor(a.y)));
            const int rowEnd = std::min(y1, int(std::ceil(b.y)));
            for (int y = rowStart; y < rowEnd; ++y) {
                // Only the part of the edge inside this row counts. Its signed height d is the
                // total this edge must add to the row's running sum.
                const float ya = std::max(float(y), a.y), yb = std::min(float(y + 1), b.y);
                if (yb <= ya) continue;
                const float d = (yb - ya) * dir;
                float xa = a.x + (ya - a.y) * dxdy - float(ox);
                float xb = a.x + (yb - a.y) * dxdy - float(ox);
                float* line = acc.data() + size_t(y - y0) * stride;
                if (xa > xb) std::swap(xa, xb);
                const float x0f = std::floor(xa);
                const int x0i = int(x0f);
                const int x1i = int(std::ceil(xb));
                // The edge stays within one column here. That cell gets the area to the right of
                // the edge and the next cell gets the rest: a full-height edge at x = 2.25 adds
                // 0.75 to cell 2 and 0.25 to cell 3, so the sum is 1 from there on.
                if (x1i <= x0i + 1) {
                    const float xm = 0.5f * (xa + xb) - x0f;
                    line[x0i] += d - d * xm;
                    line[x0i + 1] += d * xm;
                } else {
                    // The edge crosses several columns, and s is the share of its height per
                    // column. Cells store differences of coverage, which together add up to d.
                    // From xa = 0.5 to xb = 2.5 with d = 1, s is 0.5 and the cells get 0.0625,
                    // 0.4375, 0.4375 and 0.0625, so the running sum reads 0.0625, 0.5, 0.9375, 1.
                    const float s = 1.f / (xb - xa);
                    const float fx0 = xa - x0f;
                    const float a0 = 0.5f * s * (1.f - fx0) * (1.f - fx0);
                    const float fx1 = xb - float(x1i) + 1.f;
                    const float am = 0.5f * s * fx1 * fx1;
                    line[x0i] += d * a0;
                    // With just two columns crossed, the second takes whatever the two end
                    // triangles leave over.
                    if (x1i == x0i + 2) {
                        line[x0i + 1] += d * (1.f - a0 - am);
                    } else {
                        const float a1 = s * (1.5f - fx0);
                        line[x0i + 1] += d * (a1 - a0);
                        // Columns the edge crosses completely each raise the coverage by the same
                        // step.
                        for (int xi = x0i + 2; xi < x1i - 1; ++xi) line[xi] += d * s;
                        const float a2 = a1 + float(x1i - x0i - 3) * s;
                        line[x1i - 1] += d * (1.f - a2 - am);
                    }
                    line[x1i] += d * am;
                }
            }
        }
    }

    for (int row = 0; row < h; ++row) {
        const float* line = acc.data() + size_t(row) * stride;
        const int y = y0 + row;
        // Each row starts from zero, as everything left of the shape is outside.
        float sum = 0.f;
        for (int i = 0; i < w; ++i) {
            sum += line[i];
            const int x = ox + i;
            // This test must follow the addition: columns left of the image still carry winding
            // that the visible ones need.
            if (x < 0 || x >= img.Width()) continue;
            // The absolute value makes either orientation fill. Two overlapping contours wound the
            // same way sum to 2 and are capped at 1.
            const float cov = std::min(1.f, std::fabs(sum));
            // Also drops the tiny rounding residue left where edges should cancel to zero.
            if (cov < 1.f / 512.f) continue;
            const Vec2 p{x + 0.5f, y + 0.5f};
            BlendPixel(img.At(x, y), paint.At(p), cov, paint.Mode());
        }
    }
}

// Premultiplied float copy of an image, for blurring.
std::vector<float> Premultiplied(const Image& img) {
    std::vector<float> out(size_t(img.Width()) * size_t(img.Height()) * 4);
    const uint8_t* src = img.Bytes();
    for (size_t i = 0; i < out.size(); i += 4) {
        // Weighting colour by alpha stops the hidden colour of transparent pixels from bleeding
        // into their neighbours during a blur.
        const float a = src[i + 3] * kInv255;
        out[i] = src[i] * kInv255 * a;
        out[i + 1] = src[i + 1] * kInv255 * a;
        out[i + 2] = src[i + 2] * kInv255 * a;
        out[i + 3] = a;
    }
    return out;
}

// One horizontal and one vertical running-sum box blur over `channels` interleaved floats.
void BlurPass(std::vector<float>& data, int w, int h, int channels, int radius) {
    if (radius <= 0 || w <= 0 || h <= 0) return;
    // The passes need a second buffer, because the running sum later subtracts source values that
    // writing in place would have overwritten.
    std::vector<float> tmp(data.size());
    // The divisor is the full window even at the borders, where part of the window is empty, so
    // content fades out towards the image edge.
    const float inv = 1.f / float(2 * radius + 1);
    // Step is the distance in floats between neighbouring samples of one channel, so the same code
    // runs along a row or down a column.
    auto run = [&](const float* src, float* dst, int count, size_t step) {
        for (int c = 0; c < channels; ++c) {
            float sum = 0.f;
            for (int i = -radius; i <= radius; ++i) {
                const int k = std::clamp(i, -1, count);  // outside is transparent
                if (k >= 0 && k < count) sum += src[size_t(k) * step + size_t(c)];
            }
            for (int i = 0; i < count; ++i) {
                dst[size_t(i) * step + size_t(c)] = sum * inv;
                // Slides the window by one sample, which keeps the cost independent of the radius.
                // With radius 1 at i = 3 the window holds 2 to 4; it drops 2 and takes in 5.
                const int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= src[size_t(out) * step + size_t(c)];
                if (in < count) sum += src[size_t(in) * step + size_t(c)];
            }
        }
    };
    const size_t ch = size_t(channels);
    for (int y = 0; y < h; ++y)
        run(data.data() + size_t(y) * size_t(w) * ch, tmp.data() + size_t(y) * size_t(w) * ch, w, ch);
    for (int x = 0; x < w; ++x)
        run(tmp.data() + size_t(x) * ch, data.data() + size_t(x) * ch, h, size_t(w) * ch);
}

// Blurred alpha of an image, shifted by an offset (whole pixels).
std::vector<float> BlurredAlpha(const Image& img, int offX, int offY, int radius) {
    const int w = img.Width(), h = img.Height();
    std::vector<float> a(size_t(w) * size_t(h), 0.f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = x - offX, sy = y - offY;
            // Alpha shifted in from beyond the image stays zero.
            if (img.InBounds(sx, sy)) a[size_t(y) * size_t(w) + size_t(x)] = img.At(sx, sy).a * kInv255;
        }
    // Repeated box blurs approach a Gaussian. Each pass uses half the radius, so a radius of 8
    // gives three passes of 4 and a reach of 12 pixels. The minimum of 1 means even radius 0
    // softens the edge a little.
    for (int i = 0; i < 3; ++i) BlurPass(a, w, h, 1, std::max(1, radius / 2));
    return a;
}

// Puts a colour with per-pixel alpha beneath the image (destination over).
void UnderLay(Image& img, const std::vector<float>& alpha, Color color) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const float sa = std::min(1.f, alpha[size_t(y) * size_t(img.Width()) + size_t(x)] * color.a);
            if (sa <= 0.f) continue;
            Rgba8& d = img.At(x, y);
            const float da = d.a * kInv255;
            // The new colour shows only through the part the pixel leaves open. With da = 0.5 and
            // sa = 0.5 it contributes 0.25 and the result is 0.75; under an opaque pixel it
            // contributes nothing.
            const float oa = da + sa * (1.f - da);
            if (oa <= 0.f) continue;
            const float k = sa * (1.f - da);
            // Both colours are summed weighted by alpha, so dividing by the total returns to
            // straight alpha.
            d.r = ToByte((d.r * kInv255 * da + color.r * k) / oa);
            d.g = ToByte((d.g * kInv255 * da + color.g * k) / oa);
            d.b = ToByte((d.b * kInv255 * da + color.b * k) / oa);
            d.a = ToByte(oa);
        }
}

// Unsigned arithmetic makes overflow wrap in a defined way, also for negative coordinates. The low
// 24 bits are kept because a float holds them exactly, and are scaled to about 0..1.
float Hash2(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) * (1.f / 16777215.f);
}

}  // namespace

// Stops must come in ascending order, since At() scans them from front to back. Stops past
// kMaxStops are dropped, and an empty list becomes a single white stop, so there is at least one
// colour to read.
Paint Paint::Linear(Vec2 from, Vec2 to, std::initializer_list<GradientStop> stops) {
    Paint p;
    p._kind = Kind::Linear;
    p._p0 = from;
    p._p1 = to;
    // A default Paint already counts one stop, so the count is reset before filling.
    p._stopCount = 0;
    for (const GradientStop& s : stops)
        if (p._stopCount < kMaxStops) p._stops[size_t(p._stopCount++)] = s;
    if (p._stopCount == 0) p._stops[size_t(p._stopCount++)] = {0.f, Color::White()};
    return p;
}

// Borrows the stop handling of Linear and keeps the centre in _p0. The minimum radius keeps the
// division in At() finite.
Paint Paint::Radial(Vec2 center, float radius, std::initializer_list<GradientStop> stops) {
    Paint p = Linear(center, center, stops);
    p._kind = Kind::Radial;
    p._radius = std::max(radius, 1e-3f);
    return p;
}

Color Paint::At(Vec2 p) const {
    Color c = _stops[0].color;
    if (_kind != Kind::Solid && _stopCount > 1) {
        float t = 0.f;
        if (_kind == Kind::Linear) {
            const Vec2 d = _p1 - _p0;
            const float len2 = d.SqrLength();
            // Projects the point onto the gradient line: from (0, 0) to (10, 0), a point at x =
            // 2.5 gives t = 0.25 whatever its y. Coinciding end points give t = 0.
            t = len2 > 1e-12f ? Vec2::Dot(p - _p0, d) / len2 : 0.f;
        } else {
            t = (p - _p0).Length() / _radius;
        }
        t = std::clamp(t, 0.f, 1.f);
        // Before the first stop and after the last one the end colours simply continue.
        if (t <= _stops[0].at) {
            c = _stops[0].color;
        } else if (t >= _stops[size_t(_stopCount - 1)].at) {
            c = _stops[size_t(_stopCount - 1)].color;
        } else {
            for (int i = 1; i < _stopCount; ++i) {
                const GradientStop& a = _stops[size_t(i - 1)];
                const GradientStop& b = _stops[size_t(i)];
                if (t <= b.at) {
                    const float span = b.at - a.at;
                    // Stops at 0.2 and 0.6 with t = 0.3 mix a quarter of the way. Two stops at the
                    // same position make a hard step.
                    c = Lerp(a.color, b.color, span > 1e-6f ? (t - a.at) / span : 1.f);
                    break;
                }
            }
        }
    }
    return c;
}

void BlendPixel(Rgba8& d, Color s, float coverage, BlendMode mode) {
    // Coverage scales the source alpha, so an edge pixel covered by half blends like a
    // half-transparent one.
    const float sa = std::clamp(s.a * coverage, 0.f, 1.f);
    // Leaving here also guarantees that oa is above zero in the divisions below.
    if (sa <= 0.f) return;
    const float da = d.a * kInv255;
    switch (mode) {
        case BlendMode::Alpha: {
            // k is what remains of the destination under the source. A source alpha of 0.5 over an
            // opaque pixel gives k = 0.5 and oa = 1, an even mix.
            const float k = da * (1.f - sa);
            const float oa = sa + k;
            const float inv = 1.f / oa;
            d.r = ToByte((s.r * sa + d.r * kInv255 * k) * inv);
            d.g = ToByte((s.g * sa + d.g * kInv255 * k) * inv);
            d.b = ToByte((s.b * sa + d.b * kInv255 * k) * inv);
            d.a = ToByte(oa);
            break;
        }
        case BlendMode::Additive: {
            // Adds alpha-weighted colours. Only the alpha is capped before the division; colour
            // sums above 1 are clamped by ToByte, so strong light saturates.
            const float pr = d.r * kInv255 * da + s.r * sa;
            const float pg = d.g * kInv255 * da + s.g * sa;
            const float pb = d.b * kInv255 * da + s.b * sa;
            const float oa = std::min(1.f, da + sa);
            const float inv = 1.f / oa;
            d.r = ToByte(pr * inv);
            d.g = ToByte(pg * inv);
            d.b = ToByte(pb * inv);
            d.a = ToByte(oa);
            break;
        }
        case BlendMode::Erase:
            // Only the alpha shrinks; the pixel keeps its colour, and the source's colour has no
            // effect.
            d.a = ToByte(da * (1.f - sa));
            break;
    }
}

void FillPolygon(Image& img, std::span<const Vec2> points, const Paint& paint) {
    RasterizeContours(img, {points}, paint);
}

void FillContours(Image& img, const std::vector<std::vector<Vec2>>& contours, const Paint& paint) {
    // The spans only view the caller's points, which must stay unchanged until the fill returns.
    std::vector<std::span<const Vec2>> spans;
    spans.reserve(contours.size());
    for (const auto& c : contours) spans.emplace_back(c);
    RasterizeContours(img, spans, paint);
}

void FillCircle(Image& img, Vec2 c, float r, const Paint& paint) {
    // One pixel of margin around the shape leaves room for the soft edge.
    FillBySdf(img, BoxFor(img, c.x - r - 1, c.y - r - 1, c.x + r + 1, c.y + r + 1), paint,
              [&](Vec2 p) { return (p - c).Length() - r; });
}

void FillEllipse(Image& img, Vec2 c, Vec2 radii, const Paint& paint) {
    const float rx = std::max(radii.x, 1e-3f), ry = std::max(radii.y, 1e-3f);
    FillBySdf(img, BoxFor(img, c.x - rx - 1, c.y - ry - 1, c.x + rx + 1, c.y + ry + 1), paint, [&](Vec2 p) {
        // Distance estimate: the implicit function divided by its gradient length.
        const float u = (p.x - c.x) / rx, v = (p.y - c.y) / ry;
        const float f = std::sqrt(u * u + v * v);
        // At the centre the gradient has no direction and f would divide by zero, so the distance
        // to the nearer side is returned.
        if (f < 1e-6f) return -std::min(rx, ry);
        const float gx = u / (f * rx), gy = v / (f * ry);
        // On the axes the estimate is exact: with rx = 10, a point 12 to the right has f = 1.2 and
        // gradient 0.1, giving 0.2 / 0.1 = 2 pixels outside.
        return (f - 1.f) / std::sqrt(gx * gx + gy * gy);
    });
}

void FillRing(Image& img, Vec2 c, float inner, float outer, const Paint& paint) {
    const float mid = 0.5f * (inner + outer), half = 0.5f * (outer - inner);
    FillBySdf(img, BoxFor(img, c.x - outer - 1, c.y - outer - 1, c.x + outer + 1, c.y + outer + 1), paint,
              [&](Vec2 p) { return std::fabs((p - c).Length() - mid) - half; });
}

void FillArc(Image& img, Vec2 c, float inner, float outer, float fromDeg, float toDeg, const Paint& paint) {
    const float mid = 0.5f * (inner + outer), half = 0.5f * (outer - inner);
    const float a0 = fromDeg * kPi / 180.f, a1 = toDeg * kPi / 180.f;
    const Vec2 e0 = c + Vec2{std::cos(a0), std::sin(a0)} * mid;
    const Vec2 e1 = c + Vec2{std::cos(a1), std::sin(a1)} * mid;
    // Angles are expected with toDeg not below fromDeg. A negative span matches no direction and
    // leaves just the two end caps.
    const float span = a1 - a0;
    FillBySdf(img, BoxFor(img, c.x - outer - 1, c.y - outer - 1, c.x + outer + 1, c.y + outer + 1), paint,
              [&](Vec2 p) {
                  const Vec2 d = p - c;
                  float a = std::atan2(d.y, d.x) - a0;
                  // Brings the angle, measured from the start of the arc, into one positive turn
                  // so arcs may cross 0 degrees. From 270 to 450, a point at 10 degrees gives
                  // -260, then 100, which is within the span of 180.
                  a = std::fmod(a, 2.f * kPi);
                  if (a < 0.f) a += 2.f * kPi;
                  if (a <= span) return std::fabs(d.Length() - mid) - half;
                  // The caps are discs centred on the middle radius, so the drawn arc reaches past
                  // both angles by half its thickness.
                  return std::min((p - e0).Length(), (p - e1).Length()) - half;  // round ends
              });
}

void FillRoundedRect(Image& img, Rect r, float radius, const Paint& paint) {
    // A radius above half the shorter side would turn the inner half extents negative. The
    // rectangle's own size must not be negative, as the clamp needs an ordered range.
    radius = std::clamp(radius, 0.f, 0.5f * std::min(r.w, r.h));
    const Vec2 c = r.Center();
    const Vec2 half{0.5f * r.w - radius, 0.5f * r.h - radius};
    FillBySdf(img, BoxFor(img, r.x - 1, r.y - 1, r.x + r.w + 1, r.y + r.h + 1), paint, [&](Vec2 p) {
        // The absolute values fold all four corners into one. The shape is an inner rectangle
        // grown by the radius: for 20 x 10 with radius 2, half is (8, 3) and the centre gives 0 -
        // 3 - 2 = -5, its distance to the nearest edge.
        const float qx = std::fabs(p.x - c.x) - half.x, qy = std::fabs(p.y - c.y) - half.y;
        const float outside = Vec2{std::max(qx, 0.f), std::max(qy, 0.f)}.Length();
        return outside + std::min(std::max(qx, qy), 0.f) - radius;
    });
}

void StrokeRoundedRect(Image& img, Rect r, float radius, float width, const Paint& paint) {
    radius = std::clamp(radius, 0.f, 0.5f * std::min(r.w, r.h));
    const Vec2 c = r.Center();
    const Vec2 half{0.5f * r.w - radius, 0.5f * r.h - radius};
    FillBySdf(img, BoxFor(img, r.x - width - 1, r.y - width - 1, r.x + r.w + width + 1, r.y + r.h + width + 1), paint,
              [&](Vec2 p) {
                  const float qx = std::fabs(p.x - c.x) - half.x, qy = std::fabs(p.y - c.y) - half.y;
                  const float outside = Vec2{std::max(qx, 0.f), std::max(qy, 0.f)}.Length();
                  const float sd = outside + std::min(std::max(qx, qy), 0.f) - radius;
                  // Shifting by half the width centres the band inside the outline: with width 4,
                  // sd = 0 and sd = -4 both land on its edges, and sd = -2 is its middle.
                  return std::fabs(sd + 0.5f * width) - 0.5f * width;  // the band just inside the edge
              });
}

void StrokeLine(Image& img, Vec2 a, Vec2 b, float width, const Paint& paint) {
    const Vec2 pts[2] = {a, b};
    StrokePolyline(img, pts, width, paint, false);
}

void StrokePolyline(Image& img, std::span<const Vec2> pts, float width, const Paint& paint, bool closed) {
    if (pts.empty()) return;
    const float hw = 0.5f * width;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 p : pts) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    const PixelBox box = BoxFor(img, minX - hw - 1, minY - hw - 1, maxX + hw + 1, maxY + hw + 1);
    // Must come before the buffer is sized, as an inverted box would turn into a huge allocation.
    if (box.Empty()) return;
    // The nearest distance to any segment, gathered segment by segment over each one's own box,
    // then painted once: long curves stay cheap and joints are not painted twice.
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    // The large start value means no segment came near, which later yields zero coverage.
    std::vector<float> nearest(size_t(bw) * size_t(bh), 1e30f);
    const size_t n = pts.size();
    // A closed line gets an extra segment from the last point to the first. A single point becomes
    // a segment onto itself and paints a round dot.
    const size_t segs = closed ? n : (n > 1 ? n - 1 : 1);
    for (size_t i = 0; i < segs; ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % n];
        // Uses the same margin as the whole box, so each segment's box lies inside it and the
        // index into nearest stays in range.
        const PixelBox sb = BoxFor(img, std::min(a.x, b.x) - hw - 1, std::min(a.y, b.y) - hw - 1,
                                   std::max(a.x, b.x) + hw + 1, std::max(a.y, b.y) + hw + 1);
        for (int y = sb.y0; y < sb.y1; ++y)
            for (int x = sb.x0; x < sb.x1; ++x) {
                float& d = nearest[size_t(y - box.y0) * size_t(bw) + size_t(x - box.x0)];
                d = std::min(d, SegmentDistance({x + 0.5f, y + 0.5f}, a, b));
            }
    }
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            // Subtracting half the width turns the distance from the centre line into a signed
            // distance from the stroke's edge.
            const float cov = Coverage(nearest[size_t(y - box.y0) * size_t(bw) + size_t(x - box.x0)] - hw);
            if (cov > 0.f) BlendPixel(img.At(x, y), paint.At({x + 0.5f, y + 0.5f}), cov, paint.Mode());
        }
}

void RadialGlow(Image& img, Vec2 c, float radius, Color color, float falloff, BlendMode mode) {
    if (radius <= 0.f) return;
    const PixelBox box = BoxFor(img, c.x - radius, c.y - radius, c.x + radius, c.y + radius);
    const float inv = 1.f / radius;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            // Falls from 1 at the centre to 0 at the rim. With falloff 2, a pixel halfway out gets
            // 0.25; larger values pull the light towards the centre.
            const float t = 1.f - (Vec2{x + 0.5f, y + 0.5f} - c).Length() * inv;
            if (t <= 0.f) continue;
            BlendPixel(img.At(x, y), color, std::pow(t, falloff), mode);
        }
}

void BoxBlur(Image& img, int radius, int passes) {
    if (radius <= 0 || img.Empty()) return;
    std::vector<float> data = Premultiplied(img);
    for (int i = 0; i < passes; ++i) BlurPass(data, img.Width(), img.Height(), 4, radius);
    uint8_t* dst = img.Bytes();
    for (size_t i = 0; i < data.size(); i += 4) {
        const float a = data[i + 3];
        // Pixels left with practically no alpha have no colour to recover and become transparent
        // black.
        const float inv = a > 1e-6f ? 1.f / a : 0.f;
        dst[i] = ToByte(data[i] * inv);
        dst[i + 1] = ToByte(data[i + 1] * inv);
        dst[i + 2] = ToByte(data[i + 2] * inv);
        dst[i + 3] = ToByte(a);
    }
}

void DropShadow(Image& img, Vec2 offset, int blurRadius, Color color) {
    if (img.Empty()) return;
    // The blurred alpha is complete before UnderLay changes a pixel, so the shadow does not feed
    // on itself. The offset is rounded to whole pixels.
    UnderLay(img, BlurredAlpha(img, int(std::lround(offset.x)), int(std::lround(offset.y)), blurRadius), color);
}

void OuterGlow(Image& img, int blurRadius, Color color, float strength) {
    if (img.Empty()) return;
    std::vector<float> a = BlurredAlpha(img, 0, 0, blurRadius);
    // A strength above 1 makes the halo solid near the shape; the cap keeps the alpha in range.
    for (float& v : a) v = std::min(1.f, v * strength);
    UnderLay(img, a, color);
}

void Composite(Image& dst, const Image& src, Vec2 offset, BlendMode mode, float opacity) {
    const int ox = int(std::lround(offset.x)), oy = int(std::lround(offset.y));
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            const int dx = x + ox, dy = y + oy;
            // Source pixels that land outside the destination are skipped, so any offset is
            // allowed.
            if (!dst.InBounds(dx, dy)) continue;
            const Rgba8& s = src.At(x, y);
            if (s.a == 0) continue;
            BlendPixel(dst.At(dx, dy), {s.r * kInv255, s.g * kInv255, s.b * kInv255, s.a * kInv255}, opacity, mode);
        }
}

namespace {
// Bilinear sample of premultiplied colour at a point in pixel space (pixel centres at +0.5).
Color SamplePremultiplied(const Image& src, float x, float y) {
    // Moves pixel centres onto whole numbers: x = 2.5 becomes 2 with fraction 0, so column 2 alone
    // counts.
    x -= 0.5f;
    y -= 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    float r = 0, g = 0, b = 0, a = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int sx = x0 + i, sy = y0 + j;
            // Neighbours outside the source add nothing but their weight is not redistributed, so
            // borders fade to transparent.
            if (!src.InBounds(sx, sy)) continue;
            const float w = (i ? fx : 1.f - fx) * (j ? fy : 1.f - fy);
            const Rgba8& p = src.At(sx, sy);
            const float pa = p.a * kInv255 * w;
            r += p.r * kInv255 * pa;
            g += p.g * kInv255 * pa;
            b += p.b * kInv255 * pa;
            a += pa;
        }
    return {r, g, b, a};
}

void BlendPremultiplied(Rgba8& d, Color s, float opacity, BlendMode mode) {
    // BlendPixel expects straight alpha, so the colour is divided back; near-zero alpha leaves
    // nothing to draw and would spoil the division.
    if (s.a <= 1e-6f) return;
    BlendPixel(d, {s.r / s.a, s.g / s.a, s.b / s.a, s.a}, opacity, mode);
}
}  // namespace

void CompositeScaled(Image& dst, const Image& src, Rect dest, BlendMode mode, float opacity) {
    if (src.Empty() || dest.w <= 0.f || dest.h <= 0.f) return;
    // BoxFor adds one column after rounding up, hence the -1: a rectangle from 10 to 20 gives a
    // maximum of 19 and an exclusive end of 20.
    const PixelBox box = BoxFor(dst, dest.x, dest.y, dest.x + dest.w - 1.f, dest.y + dest.h - 1.f);
    const float sx = float(src.Width()) / dest.w, sy = float(src.Height()) / dest.h;
    // Shrinking a lot: sample a few points per pixel so detail averages instead of flickering.
    const int taps = std::clamp(int(std::ceil(std::max(sx, sy))), 1, 4);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            Color sum{0, 0, 0, 0};
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    // Taps sit evenly inside the destination pixel, at 0.25 and 0.75 when there
                    // are two per axis, and are then mapped into source pixels. Averaging
                    // premultiplied samples weights each by its alpha.
                    const float px = (float(x) + (float(i) + 0.5f) / float(taps) - dest.x) * sx;
                    const float py = (float(y) + (float(j) + 0.5f) / float(taps) - dest.y) * sy;
                    const Color c = SamplePremultiplied(src, px, py);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            const float k = 1.f / float(taps * taps);
            BlendPremultiplied(dst.At(x, y), {sum.r * k, sum.g * k, sum.b * k, sum.a * k}, opacity, mode);
        }
}

Image Rotated(const Image& src, float degrees) {
    const float a = degrees * kPi / 180.f, c = std::cos(a), s = std::sin(a);
    const float w = float(src.Width()), h = float(src.Height());
    // The small allowance absorbs rounding in sine and cosine; otherwise a 90 degree turn could
    // gain an empty row or column.
    const int ow = int(std::ceil(std::fabs(w * c) + std::fabs(h * s) - 1e-3f));
    const int oh = int(std::ceil(std::fabs(w * s) + std::fabs(h * c) - 1e-3f));
    Image out(ow, oh);
    const Vec2 oc{float(ow) * 0.5f, float(oh) * 0.5f}, sc{w * 0.5f, h * 0.5f};
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            // Turn the output point back into the source (clockwise on screen with y down).
            const Vec2 d = Vec2{x + 0.5f, y + 0.5f} - oc;
            // Looping over output pixels and looking up their source leaves no holes, which
            // turning source pixels forward could.
            const Vec2 p{d.x * c + d.y * s + sc.x, -d.x * s + d.y * c + sc.y};
            BlendPremultiplied(out.At(x, y), SamplePremultiplied(src, p.x, p.y), 1.f, BlendMode::Alpha);
        }
    return out;
}

void Shade(Image& img, const std::function<Color(Vec2)>& shader, BlendMode mode) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const Color c = shader({x + 0.5f, y + 0.5f});
            if (c.a > 0.f) BlendPixel(img.At(x, y), c, 1.f, mode);
        }
}

// A zero state would stay zero for good. The constructor replaces a zero seed, and these shift
// steps never turn a nonzero state into zero.
uint32_t PaintRandom::Next() {
    uint32_t x = _state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _state = x;
    return x;
}

float ValueNoise(float x, float y, uint32_t seed) {
    // Floor rather than a plain cast keeps the fraction in 0..1 for negative input: -0.25 lies in
    // cell -1 with fraction 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    // The curve is flat at both ends, so slopes match where cells meet and the grid does not show
    // as creases.
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    // Neighbouring cells hash the same shared corners, which makes the noise continuous across
    // them.
    const float a = Hash2(ix, iy, seed), b = Hash2(ix + 1, iy, seed);
    const float c = Hash2(ix, iy + 1, seed), d = Hash2(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float FractalNoise(float x, float y, int octaves, uint32_t seed) {
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave has its own seed, so the layers do not repeat one pattern at different
        // scales.
        sum += ValueNoise(x, y, seed + uint32_t(i) * 101u) * amp;
        norm += amp;
        // Slightly more than doubling keeps the grids of successive octaves from lining up.
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed weights keeps the range of a single octave: three octaves weigh 0.5 +
    // 0.25 + 0.125 = 0.875. Zero octaves return 0.
    return norm > 0.f ? sum / norm : 0.f;
}

std::vector<Vec2> MirrorX(std::span<const Vec2> half, float axisX) {
    std::vector<Vec2> out(half.begin(), half.end());
    // Walking backwards lets the left side continue from where the right side ends, so the outline
    // closes without crossing itself. The test comes before the decrement because i is unsigned.
    for (size_t i = half.size(); i-- > 0;) {
        const Vec2 p = half[i];
        if (std::fabs(p.x - axisX) < 1e-4f) continue;  // points on the axis are not doubled
        // Reflects across the axis: with the axis at 10, x = 13 becomes 7.
        out.push_back({2.f * axisX - p.x, p.y});
    }
    return out;
}

std::vector<Vec2> RegularPolygon(Vec2 c, float r, int sides, float angleDeg) {
    std::vector<Vec2> out;
    for (int i = 0; i < sides; ++i) {
        // Four sides from -90 degrees give -90, 0, 90 and 180: top first, then clockwise, since y
        // points down. Zero sides return an empty list.
        const float a = (angleDeg + 360.f * float(i) / float(sides)) * kPi / 180.f;
        out.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return out;
}

std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points, float angleDeg) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half the tip spacing: five points give ten corners 36
        // degrees apart, with even ones on the outer radius.
        const float a = (angleDeg + 180.f * float(i) / float(points)) * kPi / 180.f;
        out.push_back(c + Vec2{std::cos(a), std::sin(a)} * (i % 2 == 0 ? outer : inner));
    }
    return out;
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The target takes the alpha of c, so the colour shifts while its transparency stays the same.
Color Lighten(Color c, float amount) { return Lerp(c, Color{1, 1, 1, c.a}, amount); }
Color Darken(Color c, float amount) { return Lerp(c, Color{0, 0, 0, c.a}, amount); }

}  // namespace eng
