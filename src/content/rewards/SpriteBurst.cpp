/*
 * Throws a handful of sprites out of the centre of a rectangle and moves them on unscaled time.
 * Switching the object on only arms a countdown; Update runs it down, has Play fill the list, then
 * ages the bits, pulls them down and drops the expired ones. Populate draws one quad for each bit
 * left. Positions stay in canvas units around the centre, so the draw scale comes in only at
 * drawing.
 */
#include "content/rewards/SpriteBurst.h"

#include <algorithm>
#include <cmath>

#include "korvel/core/Time.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiPainter.h"

namespace dashvale::content {

using korvel::Vector2;

void SpriteBurst::OnEnable() {
    bits_.clear();
    wait_ = delay;
    pending_ = true;
}

void SpriteBurst::Play() {
    bits_.clear();
    const float spread = spreadDegrees * korvel::math::Deg2Rad;
    for (int i = 0; i < count; ++i) {
        const float angle = random_.Range(-spread, spread);
        const float speed = random_.Range(speedMin, speedMax);
        Bit bit;
        // Zero degrees is straight up, hence sine for x and cosine for y.
        bit.velocity = Vector2(std::sin(angle), std::cos(angle)) * speed;
        bit.scale = random_.Range(0.75f, 1.15f);
        bits_.push_back(bit);
    }
}

void SpriteBurst::Update() {
    const float dt = korvel::Time::unscaledDeltaTime;
    // Even with no delay the burst waits for the first Update, and the new bits then move on by
    // that same frame's dt.
    if (pending_) {
        wait_ -= dt;
        if (wait_ > 0.0f) return;
        pending_ = false;
        Play();
    }
    for (Bit& bit : bits_) {
        bit.age += dt;
        bit.velocity.y -= gravity * dt;
        bit.position += bit.velocity * dt;
    }
    std::erase_if(bits_, [this](const Bit& bit) { return bit.age >= lifetime; });
}

void SpriteBurst::Populate(korvel::UiPainter& painter, const korvel::RectTransform& rect) {
    if (bits_.empty()) return;
    const korvel::UiRect& area = rect.rect();
    const Vector2 centre = area.center();
    const float scale = rect.drawScale().x;
    const korvel::Texture2D* texture = sprite ? sprite->texture.get() : nullptr;
    const Vector2 uvLow = sprite ? sprite->UvAt(sprite->pixels.x, sprite->pixels.y) : Vector2(0.0f);
    const Vector2 uvHigh =
        sprite ? sprite->UvAt(sprite->pixels.x + sprite->pixels.width, sprite->pixels.y + sprite->pixels.height) : Vector2(1.0f);
    for (const Bit& bit : bits_) {
        // A lifetime of zero counts as fully aged, which avoids the division and gives the bits no
        // alpha.
        const float t = lifetime > 0.0f ? bit.age / lifetime : 1.0f;
        // Pops in over the first tenth, fades over the last third.
        const float grow = std::min(1.0f, t * 10.0f);
        const float fade = std::clamp((1.0f - t) * 3.0f, 0.0f, 1.0f);
        // At size 70, a bit of scale 1 at t = 0.05 has grow 0.5, so half is 17.5 before the draw
        // scale.
        const float half = 0.5f * size * bit.scale * grow * scale;
        const Vector2 at = centre + bit.position * scale;
        korvel::Color shade = drawColor();
        shade.a *= fade;
        painter.Quad(texture, at - Vector2(half), at + Vector2(half), uvLow, uvHigh, shade);
    }
}

}  // namespace dashvale::content
