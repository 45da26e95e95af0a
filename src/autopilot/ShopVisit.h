#pragma once

#include <string>

namespace korvel {
class Button;
class ScriptedInput;
}  // namespace korvel

namespace dashvale {
class ShopItem;
class ShopScreen;
}  // namespace dashvale

namespace dashvale::autopilot {

/// The autopilot's dealings with the shop and its offers, through the pointer only. From the main menu it
/// claims a skin offer when one shows and now and then visits the shop: there it buys, tab by tab, every item
/// it can afford (buying equips it), scrolling the grid to reach it, then goes back.
class ShopVisit {
public:
    static constexpr double PAUSE = 0.8;           ///< s of unscaled time a screen is looked at before a tap
    static constexpr double RETRY_PAUSE = 0.6;     ///< s between two taps
    static constexpr double VISIT_LIMIT = 40.0;    ///< s a visit may last before the autopilot leaves
    static constexpr double REWARD_LOOK = 2.0;     ///< s a reward pop-up is looked at before it is claimed
    static constexpr int MENUS_BETWEEN_LOOKS = 4;  ///< main menus between visits when nothing is affordable

    explicit ShopVisit(korvel::ScriptedInput& script);

    /// A fresh main menu (`since` is when it opened): counts towards the next visit.
    void MenuEntered();
    /// At the main menu: claims an offer or enters the shop. True when it acted, or waits, so the start
    /// button is left alone this frame.
    bool AtMainMenu(double now, double since);
    /// In the shop: the next step of the visit.
    void InShop(double now, double since);

private:
    bool Tap(const korvel::Button& button, double now);
    /// Drags the grid so that `item` comes into the middle of the view.
    void ScrollTo(const ShopScreen& shop, ShopItem& item, double now);
    bool Affordable() const;
    void Leave(ShopScreen& shop, double now, const char* why);

    korvel::ScriptedInput& script_;
    double lastTap_ = -1.0e9;
    int menusSinceVisit_ = 0;  ///< main menus entered since the last visit (or since the start)
    bool vehiclesSeen_ = false;
    int bought_ = 0;
};

}  // namespace dashvale::autopilot
