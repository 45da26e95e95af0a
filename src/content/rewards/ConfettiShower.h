#pragma once

#include <vector>

#include "content/rewards/EffectRandom.h"
#include "korvel/math/Math.h"
#include "korvel/render/Color.h"
#include "korvel/ui/UiGraphic.h"

namespace dashvale::content {

/// Paper confetti raining through its rectangle: flat coloured slips that sway, spin and flutter as they
/// fall. It starts over whenever it is switched on, rains for `duration` seconds and lets the last slips
/// fall out. Real time, so it keeps falling whatever the game clock does.
class ConfettiShower final : public korvel::UiGraphic {
public:
    int pieces = 80;
    float duration = 3.5f;       ///< s new slips keep coming; 0 = for as long as it is on
    float fallSpeed = 420.0f;    ///< canvas units/s
    float sway = 60.0f;          ///< canvas units either side
    korvel::Vector2 size{22.0f, 34.0f};  ///< canvas units of one slip
    std::vector<korvel::Color> colours;

    ConfettiShower();
    void OnEnable() override;
    void Update() override;
    void Populate(korvel::UiPainter& painter, const korvel::RectTransform& rect) override;

private:
    struct Piece {
        korvel::Vector2 position{0.0f};  ///< 0..1 across, canvas units down from the top
        float speed = 1.0f;
        float angle = 0.0f;
        float spin = 0.0f;   ///< degrees/s
        float phase = 0.0f;  ///< of the sway and the flutter
        float scale = 1.0f;
        int colour = 0;
        bool alive = false;
    };
    void Launch(Piece& piece, bool anywhere);

    std::vector<Piece> pieces_;
    EffectRandom random_;
    float time_ = 0.0f;
    float height_ = 1920.0f;  ///< of the rectangle last drawn, canvas units
};

}  // namespace dashvale::content
