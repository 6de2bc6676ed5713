#include "engine/core/Types.h"

#include <algorithm>
#include <limits>

namespace engine {

Affine Affine::inverted() const {
    const float det = a * d - b * c;
    // A flattened transform (scale 0) has no inverse: send every point far outside any content,
    // so a node shrunk to nothing takes no hits.
    if (det == 0) {
        const float far = -std::numeric_limits<float>::max();
        return {0, 0, 0, 0, far, far};
    }
    const float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect applyToRect(const Affine& t, const Rect& r) {
    const Vec2 p[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}),
                       t.apply({r.minX(), r.maxY()}), t.apply({r.maxX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
