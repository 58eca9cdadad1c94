#pragma once
// Fitting the logical screen into a window of any size: the largest centred rectangle of
// the logical aspect ratio, with bars on the other axis.
#include "engine/core/Math.h"

namespace eng {

// The rectangle (in output pixels) that shows the logical screen.
inline Rect LetterboxViewport(float outputW, float outputH, float logicalW = float(kLogicalWidth),
                              float logicalH = float(kLogicalHeight)) {
    if (outputW <= 0.f || outputH <= 0.f || logicalW <= 0.f || logicalH <= 0.f) return {};
    const float scale = std::min(outputW / logicalW, outputH / logicalH);
    const float w = logicalW * scale, h = logicalH * scale;
    return {(outputW - w) * 0.5f, (outputH - h) * 0.5f, w, h};
}

// An output pixel position mapped to logical pixels (outside the viewport maps past the edges).
inline Vec2 OutputToLogical(Vec2 p, const Rect& viewport, float logicalW = float(kLogicalWidth),
                            float logicalH = float(kLogicalHeight)) {
    if (viewport.w <= 0.f || viewport.h <= 0.f) return {};
    return {(p.x - viewport.x) * logicalW / viewport.w, (p.y - viewport.y) * logicalH / viewport.h};
}

}  // namespace eng
