/*
 * Simulates and draws a fixed set of paper slips over a UI rectangle. Enabling launches them above
 * the top edge, each update moves them and relaunches or retires those past the bottom, and
 * Populate turns the visible ones into quads. Populate also records the rectangle's height, which
 * later launches and the bottom test rely on.
 */
#include "content/rewards/ConfettiShower.h"

#include <cmath>

#include "korvel/core/Time.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/UiPainter.h"

namespace dashvale::content {

using korvel::Vector2;

ConfettiShower::ConfettiShower() {
    raycastTarget = false;
    colours = {korvel::Color::FromHex(0xFF5C7A), korvel::Color::FromHex(0xFFC62E), korvel::Color::FromHex(0x47D16B),
               korvel::Color::FromHex(0x4FA8FF), korvel::Color::FromHex(0xB36BFF), korvel::Color::FromHex(0xFF9A3C)};
}

void ConfettiShower::OnEnable() {
    time_ = 0.0f;
    pieces_.assign(static_cast<std::size_t>(pieces > 0 ? pieces : 0), Piece{});
    for (Piece& piece : pieces_) Launch(piece, false);
}

void ConfettiShower::Launch(Piece& piece, bool anywhere) {
    // Y counts downwards, so a negative start lies above the top edge; spreading the starts over
    // 0.6 of the height, 1152 units at 1920, staggers the arrivals.
    piece.position = Vector2(random_.Next(), anywhere ? random_.Range(0.0f, height_) : -random_.Range(0.0f, height_ * 0.6f));
    piece.speed = random_.Range(0.7f, 1.3f);
    piece.angle = random_.Range(0.0f, 360.0f);
    piece.spin = random_.Range(-240.0f, 240.0f);
    piece.phase = random_.Range(0.0f, 6.2831853f);
    piece.scale = random_.Range(0.7f, 1.2f);
    // Next stays below 1, so six colours give indices 0 to 5.
    piece.colour = colours.empty() ? 0 : static_cast<int>(random_.Next() * static_cast<float>(colours.size()));
    piece.alive = true;
}

void ConfettiShower::Update() {
    const float dt = korvel::Time::unscaledDeltaTime;
    time_ += dt;
    const bool raining = duration <= 0.0f || time_ < duration;
    for (Piece& piece : pieces_) {
        if (!piece.alive) continue;
        piece.position.y += fallSpeed * piece.speed * dt;
        piece.angle += piece.spin * dt;
        piece.phase += 3.0f * dt;
        // A slip is gone two slip heights below the edge, by default at 1920 + 68 = 1988. While it
        // rains it re-enters one slip height above the top, replacing Launch's random start;
        // afterwards it is retired.
        if (piece.position.y > height_ + size.y * 2.0f) {
            if (raining) {
                Launch(piece, false);
                piece.position.y = -size.y;
            } else {
                piece.alive = false;
            }
        }
    }
}

void ConfettiShower::Populate(korvel::UiPainter& painter, const korvel::RectTransform& rect) {
    const korvel::UiRect& area = rect.rect();
    // A rectangle without height leaves the last usable value in place.
    if (area.height > 0.0f) height_ = area.height;
    const float scale = rect.drawScale().x;
    for (const Piece& piece : pieces_) {
        if (!piece.alive || piece.position.y < -size.y) continue;
        // The modulo keeps the index valid if the list shrank after launch; an empty list falls
        // back to the graphic's own colour.
        const korvel::Color& colour = colours.empty() ? color : colours[static_cast<std::size_t>(piece.colour) % colours.size()];
        const Vector2 centre(area.x + piece.position.x * area.width + sway * std::sin(piece.phase) * scale,
                             area.y + area.height - piece.position.y);
        // The flutter: the slip turns its face away and back, so its width breathes.
        const float half = 0.5f * size.x * piece.scale * scale * (0.25f + 0.75f * std::abs(std::cos(piece.phase * 1.7f)));
        // Only the width flutters, between a quarter and all of it; the height stays constant.
        const float tall = 0.5f * size.y * piece.scale * scale;
        const float radians = piece.angle * korvel::math::Deg2Rad;
        const Vector2 across(std::cos(radians), std::sin(radians));
        const Vector2 up(-across.y, across.x);
        const Vector2 corners[4] = {centre - across * half - up * tall, centre + across * half - up * tall,
                                    centre + across * half + up * tall, centre - across * half + up * tall};
        const Vector2 uvs[4] = {Vector2(0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f), Vector2(0.0f, 1.0f)};
        painter.Fan(nullptr, corners, uvs, 4, colour * tint);
    }
}

}  // namespace dashvale::content
