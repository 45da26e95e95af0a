/*
 * Pays out currency as icons that fly from a start point to the counter. `PlayCurrencyAnimation`
 * splits the value: up to `MAX_ICONS` units fly, one `CurrencyAddAnimation` routine each, and the
 * rest is added by `AddCurrencyAfter` in one sum. Each icon that finishes its flight calls `Land`,
 * which adds one unit and counts down the `Payout` the routines share, so that the save is written
 * once, at the last landing. The routines wait across frames, so they hold the UI objects through
 * `Ref` and test these after each wait.
 */
#include <algorithm>
#include <cmath>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/render/Camera.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/RectTransform.h"
#include "save/Var.h"
#include "services/Audio.h"
#include "ui/CurrencyUI.h"
#include "ui/GameUI.h"
#include "vehicles/GameCamera.h"

// The flying-icon payout: a burst out of the start point, then a curved flight into the counter.
namespace dashvale {
namespace {

constexpr float FLIGHT_TIME_PER_UNIT = 0.0008f;  ///< s per canvas unit of distance, before the speed draw
constexpr float BULGE_SCALE = 800.0f;            ///< canvas units of the flight's sideways and upward swing

korvel::Canvas* UiCanvas() {
    const GameUI* gameUI = The::gameUI.Get();
    return gameUI ? gameUI->canvas.Get() : nullptr;
}

const korvel::Camera* GameCameraLens() {
    const GameCamera* gameCamera = The::camera.Get();
    if (!gameCamera) return nullptr;
    if (const korvel::Camera* own = gameCamera->camera.Get()) return own;
    return gameCamera->GetComponentInChildren<korvel::Camera>(true);
}

/// Plus or minus one, with equal chance.
float RandomSide() { return korvel::Random::Range(0, 2) == 0 ? -1.0f : 1.0f; }

/// A model shown on the UI (a purse in a pop-up) has no rect of its own; its payout starts from the UI element
/// that holds it.
const korvel::RectTransform* NearestRect(const korvel::Transform& start) {
    // The search begins with the start point itself, so a start that has a rect is used as it is.
    // Null means that no ancestor has one either, and the caller falls back to the middle of the
    // canvas.
    for (const korvel::Transform* at = &start; at != nullptr; at = at->parent()) {
        if (const auto* rect = at->GetComponent<korvel::RectTransform>()) return rect;
    }
    return nullptr;
}

}  // namespace

// One record per payout, held through a `shared_ptr` by each icon's routine, so it lives until the
// last of them ends.
struct CurrencyUI::Payout {
    bool saveValue = false;
    int inFlight = 0;  ///< icons that have not landed yet
};

void CurrencyUI::PlayCurrencyAnimation(CurrencyType currencyType, int value, const korvel::Transform& startPoint,
                                       bool worldSpace, float, bool saveValue) {
    if (GameUI* gameUI = The::gameUI.Get()) gameUI->UnhideCurrency(GemsActive());
    // With a cap of 10, say, a value of 25 gives 10 icons worth one unit each and a surplus of 15.
    // A zero or negative value gives no icons and no surplus.
    const int icons = std::clamp(value, 0, MAX_ICONS);
    korvel::Canvas* canvas = UiCanvas();
    const CurrencyAnimationData data = GetCurrencyAnimationData(currencyType);
    if (icons > 0 && (!canvas || !data.iconTemplate)) {
        // Nothing to fly: the player still gets every unit.
        korvel::Log::Error("No flying currency icon or UI canvas: a payout of ", value, " is added at once");
        if (saveValue) {
            Var::gameSaveData.AddCurrency(currencyType, static_cast<double>(value));
            Var::gameSaveData.Save();
        }
        Refresh();
    } else {
        // The surplus leaves out the units that fly, since `Land` adds those; passing the full
        // value here would pay them twice.
        if (value - icons >= 1) RoutineHost().StartCoroutine(AddCurrencyAfter(currencyType, value - icons, saveValue));
        StartPoint start;
        start.worldSpace = worldSpace;
        if (worldSpace) {
            // The position is copied now because the routines use it only after their delays, when
            // the start object may be gone. It stays in world space until then, so each icon
            // starts where the camera sees the point at that moment.
            start.position = startPoint.position();
        } else if (const auto* rect = NearestRect(startPoint); rect && canvas) {
            canvas->Layout();
            start.position = korvel::Vector3(rect->rect().center(), 0.0f);
        } else {
            korvel::Log::Warning("A payout from '", startPoint.gameObject()->name,
                                 "', which is not on the UI, starts from the middle of the screen");
            if (canvas) start.position = korvel::Vector3(canvas->size() * 0.5f, 0.0f);
        }
        auto payout = std::make_shared<Payout>();
        payout->saveValue = saveValue;
        // Set to the full count before a routine starts, so an early landing can't bring it to
        // zero while others are still to come.
        payout->inFlight = icons;
        for (int i = 0; i < icons; ++i) RoutineHost().StartCoroutine(CurrencyAddAnimation(currencyType, i, start, payout));
    }
    if (const ResourceManager* resources = The::resources.Get()) Audio::PlayClip(resources->sounds.currencyExplosion);
}

// The units are credited before `self` is tested: the player gets them even if the counter was
// destroyed during the wait, and only the redraw is skipped.
korvel::Routine CurrencyUI::AddCurrencyAfter(CurrencyType currencyType, double value, bool saveValue) {
    const korvel::Ref<CurrencyUI> self(this);
    co_await korvel::WaitForSecondsRealtime{SURPLUS_DELAY};
    if (saveValue) {
        Var::gameSaveData.AddCurrency(currencyType, value);
        Var::gameSaveData.Save();
    }
    if (self) self->Refresh();
}

// `start` and `payout` come by value because a coroutine keeps its parameters in its own frame;
// references could dangle after the first wait.
korvel::Routine CurrencyUI::CurrencyAddAnimation(CurrencyType currencyType, int delayIndex, StartPoint start,
                                                 std::shared_ptr<Payout> payout) {
    const korvel::Ref<CurrencyUI> self(this);
    co_await korvel::WaitForSecondsRealtime{ICON_DELAY};
    co_await korvel::WaitForSecondsRealtime{static_cast<float>(delayIndex) * ICON_STAGGER};
    korvel::Canvas* canvas = UiCanvas();
    if (!self || !canvas) co_return;
    const CurrencyAnimationData data = self->GetCurrencyAnimationData(currencyType);
    if (!data.iconTemplate) {
        // With no icon to fly, the unit still lands, which keeps both the sum and the count in
        // `payout` right.
        self->Land(currencyType, *payout);
        co_return;
    }

    korvel::GameObject* copy = self->engine().Instantiate(data.iconTemplate, canvas->transform());
    copy->transform()->SetLocalRotation(korvel::math::Identity());
    auto* placed = copy->GetComponent<korvel::RectTransform>();
    if (!placed) placed = copy->AddComponent<korvel::RectTransform>();
    // Both anchors go to zero so that canvas coordinates such as `from` and `destination` can be
    // passed straight to `SetAnchoredPosition`.
    placed->SetAnchorMin(korvel::Vector2(0.0f));
    placed->SetAnchorMax(korvel::Vector2(0.0f));
    const korvel::Ref<korvel::RectTransform> icon(placed);

    korvel::Vector2 from(start.position.x, start.position.y);
    korvel::Vector2 burst;
    if (start.worldSpace) {
        if (const korvel::Camera* lens = GameCameraLens()) {
            const korvel::Vector3 onCanvas = canvas->WorldToCanvas(*lens, start.position);
            from = korvel::Vector2(onCanvas.x, onCanvas.y);
        }
        // Each later icon is placed 5 units further along negative z: icon 0 at -80, icon 3 at
        // -95.
        const float depth = std::min(-80.0f, -5.0f * static_cast<float>(delayIndex) - 80.0f);
        copy->transform()->SetLocalPosition(korvel::Vector3(0.0f, 0.0f, depth));
        const int a = korvel::Random::Range(-300, 300);
        const int b = korvel::Random::Range(-300, 300);
        burst = from + korvel::Vector2(static_cast<float>(a), static_cast<float>(b));
    } else {
        const int a = korvel::Random::Range(-200, 200);
        const int b = korvel::Random::Range(-200, 200);
        const int c = korvel::Random::Range(-500, 0);
        copy->transform()->SetLocalPosition(korvel::Vector3(0.0f, 0.0f, static_cast<float>(c)));
        burst = from + korvel::Vector2(static_cast<float>(a), static_cast<float>(b));
    }

    // Burst: out of the start point, growing in, in game time.
    const float burstSeconds = korvel::Random::Range(0.1f, 0.2f);
    // `t` is the share of the burst that is done. The position is set before the test, so the pose
    // at the end is shown too; a long frame can take `t` past 1, and the curves are then evaluated
    // there.
    float t = 0.0f;
    while (true) {
        if (!self || !icon) co_return;
        icon->SetAnchoredPosition(from + (burst - from) * self->currencyExplosionAnimationCurve.Evaluate(t));
        const float scale = self->currencyScaleCurve.Evaluate(t);
        icon->transform()->SetLocalScale(korvel::Vector3(scale, scale, 1.0f));
        if (t >= 1.0f) break;
        co_await korvel::NextFrame{};
        t += korvel::Time::deltaTime / burstSeconds;
    }

    // Flight: along the curve to the counter, swinging out to one side and up or down on the way.
    const korvel::Vector2 flightStart = icon->anchoredPosition();
    // Asked again after the burst: nothing raw is kept across a frame, where it may have been destroyed.
    const korvel::RectTransform* landing = self->GetCurrencyAnimationData(currencyType).landingPoint;
    // Without a landing point the icon stays where the burst left it: the distance and
    // `travelSeconds` are zero, and it lands after one frame.
    const korvel::Vector2 destination = landing ? landing->rect().center() : flightStart;
    const float speed = korvel::Random::Range(1.5f, 2.25f);
    // The time grows with distance, so near and far icons move at similar speeds. For 1000 units
    // at a speed of 2 it is 1000 / 2 * 0.0008 = 0.4 s.
    const float travelSeconds = korvel::math::Distance(flightStart, destination) / speed * FLIGHT_TIME_PER_UNIT;
    const float right = RandomSide();
    const float up = RandomSide();
    // Gives a sideways swing of 80 to 200 canvas units; the vertical one below is 40 to 80,
    // multiplied by the flight time, so 16 to 32 for a flight of 0.4 s.
    const float swingX = BULGE_SCALE * korvel::Random::Range(0.1f, 0.25f);
    const float swingY = BULGE_SCALE * korvel::Random::Range(0.05f, 0.1f);
    const korvel::Vector2 swing(right * swingX, up * swingY * travelSeconds);
    for (t = 0.0f; t < 1.0f;) {
        co_await korvel::NextFrame{};
        if (!self || !icon) co_return;
        // The clamp makes the last step exactly 1, where the sine is practically zero and the
        // swing is gone. The test for zero time avoids a division by zero.
        t = travelSeconds > 0.0f ? std::min(1.0f, t + korvel::Time::deltaTime / travelSeconds) : 1.0f;
        icon->SetAnchoredPosition(flightStart + (destination - flightStart) * self->currencyFlyAnimationCurve.Evaluate(t) +
                                 swing * std::sin(korvel::math::Pi * t));
    }
    icon->gameObject()->SetActive(false);
    self->engine().Destroy(icon->gameObject());
    self->Land(currencyType, *payout);
}

void CurrencyUI::Land(CurrencyType currencyType, Payout& payout) {
    const ResourceManager* resources = The::resources.Get();
    // Icons that land while the cooldown is still running make no sound, so a dense stream doesn't
    // stack the clip.
    if (soundCooldown <= 0.0f && resources) {
        Audio::PlayClip(resources->sounds.currencyCount);
        soundCooldown = resources->sounds.currencyAnimationAudioCooldown;
    }
    CurrencyPop(currencyType, 1.0f);
    // Counted down before the test below: with three icons it goes 2, 1, 0, and only the third
    // landing saves.
    --payout.inFlight;
    if (payout.saveValue) {
        Var::gameSaveData.AddCurrency(currencyType, 1.0);
        // One write for the whole flight: what landed before is in the record either way.
        if (payout.inFlight <= 0) Var::gameSaveData.Save();
    }
    Refresh();
}

}  // namespace dashvale
