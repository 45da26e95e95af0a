#pragma once

#include <vector>

#include "content/rewards/EffectRandom.h"
#include "korvel/math/Math.h"
#include "korvel/ui/Sprite.h"
#include "korvel/ui/UiGraphic.h"

namespace dashvale::content {

/// A handful of sprites (coins, gems, sparkles) bursting out of the middle of its rectangle: thrown up and
/// out, falling back under gravity, popping in and fading away. It bursts whenever it is switched on, and
/// again on `Play`. Real time.
class SpriteBurst final : public korvel::UiGraphic {
public:
    korvel::SpritePtr sprite;
    int count = 14;
    float speedMin = 500.0f, speedMax = 1100.0f;  ///< canvas units/s
    float spreadDegrees = 70.0f;                  ///< either side of straight up; 180 = all round
    float gravity = 2600.0f;                      ///< canvas units/s² down
    float lifetime = 0.9f;                        ///< s
    float size = 70.0f;                           ///< canvas units
    float delay = 0.0f;                           ///< s after switching on before it bursts

    SpriteBurst() { raycastTarget = false; }
    void OnEnable() override;
    void Update() override;
    void Populate(korvel::UiPainter& painter, const korvel::RectTransform& rect) override;
    void Play();

private:
    struct Bit {
        korvel::Vector2 position{0.0f};  ///< canvas units from the rectangle's centre
        korvel::Vector2 velocity{0.0f};
        float age = 0.0f;
        float scale = 1.0f;
    };

    std::vector<Bit> bits_;
    EffectRandom random_{0x2545F491u};
    float wait_ = 0.0f;
    bool pending_ = false;
};

}  // namespace dashvale::content
