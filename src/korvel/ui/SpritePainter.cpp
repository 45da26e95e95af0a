/*
 * Rasterises icons and panels on the CPU from signed-distance functions. The shape builders return
 * closures that nest freely, and Paint and Panel evaluate them at each pixel centre, turn distance
 * into edge coverage and composite the colours back to front with Over. Colours stay in floating
 * point until ToPixels converts the finished image, so blending does not build up rounding steps.
 * Paint scales its shapes from a unit square, while Panel measures directly in pixels.
 */
#include "korvel/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace korvel {
namespace {

// Antialiases over a one-pixel band centred on the edge: -0.5 gives 1, 0 gives 0.5 and 0.5 gives
// 0. The distance must therefore be in pixels, not in the shape's own units.
float Coverage(float distancePixels) { return std::clamp(0.5f - distancePixels, 0.0f, 1.0f); }

/// `over` composited onto `under`, straight alpha.
Color Over(const Color& under, const Color& over, float coverage) {
    const float a = over.a * coverage;
    const float outA = a + under.a * (1.0f - a);
    // Nothing visible in either colour; mix would otherwise divide by zero.
    if (outA <= 1e-6f) return Color::clear();
    auto mix = [&](float o, float u) { return (o * a + u * under.a * (1.0f - a)) / outA; };
    return Color(mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), outA);
}

std::vector<Color32> ToPixels(const std::vector<Color>& colors) {
    std::vector<Color32> out(colors.size());
    std::transform(colors.begin(), colors.end(), out.begin(), [](const Color& c) { return Color32::From(c); });
    return out;
}

}  // namespace

SpritePainter::Shape SpritePainter::Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return math::Magnitude(p - centre) - radius; };
}

// The corner radius is taken off the half size and given back at the end, so the outer size stays
// `half`. With half (0.5, 0.3) and corner 0.1, the point (0.6, 0) gives q = (0.2, -0.2) and
// distance 0.2 - 0.1 = 0.1.
SpritePainter::Shape SpritePainter::Box(Vector2 centre, Vector2 half, float corner) {
    return [=](Vector2 p) {
        const Vector2 q = glm::abs(p - centre) - half + Vector2(corner);
        return math::Magnitude(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    };
}

// The ends must differ, as their squared distance is the divisor.
SpritePainter::Shape SpritePainter::Capsule(Vector2 a, Vector2 b, float radius) {
    return [=](Vector2 p) {
        const Vector2 pa = p - a, ba = b - a;
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return math::Magnitude(pa - ba * h) - radius;
    };
}

// Keeps the smallest squared distance to an edge and takes one root at the end. Neighbouring
// points must differ, the last and first included, because each edge's squared length is a
// divisor.
SpritePainter::Shape SpritePainter::Polygon(std::vector<Vector2> points) {
    return [points = std::move(points)](Vector2 p) {
        float d = glm::dot(p - points[0], p - points[0]);
        float s = 1.0f;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
            const Vector2 e = points[j] - points[i], w = p - points[i];
            const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c0 = p.y >= points[i].y, c1 = p.y < points[j].y, c2 = e.x * w.y > e.y * w.x;
            // Each edge that a sideways ray from p crosses flips the sign, so an odd number means
            // inside. Pairing >= with < counts a corner shared by two edges once.
            if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

SpritePainter::Shape SpritePainter::Union(Shape a, Shape b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}

// Negating b's distance turns it inside out, so this is a's intersection with everything outside
// b.
SpritePainter::Shape SpritePainter::Subtract(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}

SpritePainter::Shape SpritePainter::Intersect(Shape a, Shape b) {
    return [=](Vector2 p) { return std::max(a(p), b(p)); };
}

SpritePainter::Shape SpritePainter::Rounded(Shape a, float radius) {
    return [=](Vector2 p) { return a(p) - radius; };
}

// Folds the point into the sector around the upward axis, so `shape` is drawn once, pointing up,
// and whatever reaches beyond half a sector is cut off. With count 8 a sector is 45 degrees, and a
// point at 100 degrees is looked up at 10.
SpritePainter::Shape SpritePainter::Repeat(Shape shape, int count) {
    return [=](Vector2 p) {
        const float sector = 2.0f * math::Pi / static_cast<float>(count);
        float angle = std::atan2(p.x, p.y);
        angle = angle - sector * std::round(angle / sector);
        const float r = math::Magnitude(p);
        return shape(Vector2(r * std::sin(angle), r * std::cos(angle)));
    };
}

std::vector<Color32> SpritePainter::Paint(int size, const std::vector<Layer>& layers, bool shadow) {
    std::vector<Color> colors(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), Color::clear());
    const float half = static_cast<float>(size) * 0.5f;
    // The art fills 88% of the square so outlines and the shadow stay inside it.
    const float unit = half * 0.88f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vector2 p((static_cast<float>(x) + 0.5f - half) / unit, (static_cast<float>(y) + 0.5f - half) / unit);
            Color c = Color::clear();
            if (shadow && !layers.empty()) {
                // Sampling higher up moves the shadow down by 0.07. Multiplying by `unit` turns
                // the distance into pixels.
                const float d = layers.front().shape(p + Vector2(0.0f, 0.07f)) * unit;
                c = Over(c, Color(0.0f, 0.0f, 0.05f, 0.35f), std::clamp(0.5f - d / (unit * 0.08f), 0.0f, 1.0f));
            }
            for (const Layer& layer : layers) {
                const float d = layer.shape(p) * unit;
                // Coverage is already zero here, for the outline and the fill alike, so skipping
                // changes no pixel.
                if (d > 1.0f) continue;
                const float t = std::clamp(0.5f - p.y * 0.5f, 0.0f, 1.0f);
                Color fill = Color::Lerp(layer.top, layer.bottom, t);
                if (layer.gloss) {
                    // A soft highlight over the upper half, fading downwards.
                    const float g = std::clamp((p.y + 0.1f) * 1.4f, 0.0f, 1.0f) * 0.28f;
                    // The white takes the fill's alpha, so gloss brightens without making a
                    // translucent layer more opaque.
                    fill = Color::Lerp(fill, Color(1.0f, 1.0f, 1.0f, fill.a), g);
                }
                if (layer.outlineWidth > 0.0f) {
                    c = Over(c, layer.outline, Coverage(d));
                    // The fill is shrunk by the outline's width and laid over it, so the rim lies
                    // inside the silhouette and does not enlarge the shape.
                    c = Over(c, fill, Coverage(d + layer.outlineWidth * unit));
                } else {
                    c = Over(c, fill, Coverage(d));
                }
            }
            colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] = c;
        }
    }
    return ToPixels(colors);
}

std::vector<Color32> SpritePainter::Panel(int size, float corner, bool raised, float outline) {
    std::vector<Color> colors(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), Color::clear());
    const float s = static_cast<float>(size);
    const float lip = raised ? s * 0.09f : 0.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Leaves a transparent pixel on every side for the antialiased edge to fade into.
            const Vector2 half(s * 0.5f - 1.0f);
            Color c = Color::clear();
            const float outer = Box(Vector2(s * 0.5f), half, corner)(p);
            if (outline > 0.0f) c = Over(c, Color(0.0f, 0.0f, 0.0f, 0.45f), Coverage(outer));
            const float inset = outline;
            if (raised) {
                // The lip: the whole shape darker, then the face raised above it.
                c = Over(c, Color(0.62f, 0.64f, 0.7f), Coverage(outer + inset));
                // Shifting up by half the lip and shrinking by the same amount keeps the top edge
                // and lifts only the bottom. At size 100 with outline 2, the darker shape spans 3
                // to 97 and the face 12 to 97, leaving a lip of 9 pixels.
                const float face = Box(Vector2(s * 0.5f, s * 0.5f + lip * 0.5f), half - Vector2(inset, inset + lip * 0.5f),
                                       corner - inset)(p);
                const float t = std::clamp(p.y / s, 0.0f, 1.0f);
                c = Over(c, Color::Lerp(Color(0.86f, 0.88f, 0.92f), Color::white(), t), Coverage(face));
                // A gloss band in the face's upper part.
                const float gloss = Box(Vector2(s * 0.5f, s * 0.78f), Vector2(s * 0.5f - corner * 0.6f, s * 0.1f), s * 0.1f)(p);
                c = Over(c, Color(1.0f, 1.0f, 1.0f, 0.35f), Coverage(gloss));
            } else {
                const float t = std::clamp(p.y / s, 0.0f, 1.0f);
                c = Over(c, Color::Lerp(Color(0.93f, 0.94f, 0.96f), Color::white(), t), Coverage(outer + inset));
            }
            colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] = c;
        }
    }
    return ToPixels(colors);
}

}  // namespace korvel
