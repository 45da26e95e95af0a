#pragma once

#include <functional>
#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/Color.h"

namespace korvel {

/// Paints an icon from layers of signed-distance shapes, the way a mobile game's icons look: a dark outline,
/// a top-to-bottom gradient fill, a soft drop shadow under the first layer and a gloss on its upper half.
/// Shapes work in a square from -1 to 1 (y up); distances are negative inside.
class SpritePainter {
public:
    using Shape = std::function<float(Vector2)>;
    struct Layer {
        Shape shape;
        Color top = Color::white();
        Color bottom = Color::white();
        Color outline = Color::clear();
        float outlineWidth = 0.0f;  ///< in the square's units
        bool gloss = false;
    };

    static Shape Circle(Vector2 centre, float radius);
    static Shape Box(Vector2 centre, Vector2 half, float corner);
    static Shape Capsule(Vector2 a, Vector2 b, float radius);
    static Shape Polygon(std::vector<Vector2> points);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);
    static Shape Rounded(Shape a, float radius);
    /// `count` copies of `shape` turned evenly about the centre (gear teeth, star points).
    static Shape Repeat(Shape shape, int count);

    /// Paints `size` x `size` pixels, bottom row first, with a shadow under the layers when `shadow` is set.
    static std::vector<Color32> Paint(int size, const std::vector<Layer>& layers, bool shadow = true);
    /// Paints a rounded panel `size` pixels square, white so an image's colour tints it. A raised panel (a
    /// button) gets a darker lip along its bottom edge.
    static std::vector<Color32> Panel(int size, float corner, bool raised, float outline);
};

}  // namespace korvel
