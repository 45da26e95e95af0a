#pragma once

#include <cassert>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "korvel/audio/AudioClip.h"
#include "korvel/core/Component.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Ref.h"
#include "korvel/ui/UiAnimator.h"
#include "ui/AnimationSequence.h"

namespace korvel {
class CanvasGroup;
class Text;
class Transform;
class UiBehaviour;
}  // namespace korvel

namespace dashvale {

/// A full screen that opens and closes, with or without its animation, remembers the screen it came from and
/// is found by type or name in one list of every screen under the UI root.
///
/// Closed: object inactive, `open` false. Open: active, interactable, `open` true. Closing: still active for
/// the close animation but `open` false and not interactable, until the closing wait ends; opening it again
/// meanwhile keeps it visible.
class MenuScreen : public korvel::Component {
public:
    static inline const int OPEN_TRIGGER = korvel::UiAnimator::StringToHash("Open");
    static inline const int CLOSE_TRIGGER = korvel::UiAnimator::StringToHash("Close");

    bool autoOpen = false;  ///< opens (animated) on its first frame; other screens are hidden at set-up
    korvel::Ref<korvel::Text> title;        ///< for derived screens
    korvel::Ref<korvel::Text> description;  ///< for derived screens
    korvel::Ref<korvel::UiBehaviour> defaultSelectable;  ///< keyboard focus on open; may be empty
    korvel::Ref<MenuScreen> previousMenu;  ///< where `Back` returns to
    bool closePreviousMenu = true;  ///< opening this screen closes the one it came from
    bool autoOrder = true;          ///< takes part in the navigation order (`currentMenu`)
    korvel::Ref<korvel::UiAnimator> animator;  ///< the screen's own when empty
    bool resetAlphaOnOpen = true;   ///< alpha 0 on open, so the open animation fades in
    float closeDuration = 0.24f;    ///< s of real time the close animation runs before the object goes off

private:
    korvel::Coroutine closingWait_;
    korvel::Coroutine closeSequence_;
    korvel::Coroutine openSequence_;

public:
    bool useAnimationSequence = false;  ///< play the sequences instead of the animator's triggers
    AnimationSequence openSequence;
    AnimationSequence closeSequence;
    korvel::AudioClipPtr openSound;
    korvel::AudioClipPtr closeSound;
    bool open = false;
    korvel::Ref<korvel::CanvasGroup> canvasGroup;  ///< the screen's own when empty

    static inline korvel::Ref<MenuScreen> activeScreen;  ///< opened last; cleared by any close
    static inline korvel::Ref<MenuScreen> currentMenu;   ///< top of the navigation order
    static inline std::vector<korvel::Ref<MenuScreen>> screens;  ///< every screen under the UI root, tree order
    /// Stays active for as long as the game runs (the UI root): runs what must outlive a closing screen.
    static inline korvel::Ref<korvel::Component> routineHost;

    // Virtual slots, in this order: creation, first frame, Confirm, Cancel, both SetCurrent, Open, Close, Back.
    void Awake() override;
    void Start() override;
    virtual void Confirm() {}
    virtual void Cancel() {}
    virtual void SetCurrent(std::string_view menuName);
    virtual void SetCurrent(MenuScreen* targetMenu);
    virtual void Open(bool useAnimation = true, bool setPreviousMenu = true);
    virtual void Close(bool useAnimation = true);
    virtual void Back(bool waitForAnimation = false);

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    void SetCurrent();
    /// Closes the current screen (animated), waits its close time in real time, then opens this one.
    korvel::Routine OpenAfterClosedPrevious(bool useAnimation, bool setPreviousMenu);
    void FindComponents();
    bool IsOpen() const { return open; }

    /// Fills `screens` from `menuParent` down, inactive screens included, and hides those without `autoOpen`.
    static void SetupMenuScreens(korvel::Transform* menuParent);
    /// The first screen of type T. A missing type is an authoring error: it asserts and logs.
    template <class T>
    static T* GetMenuScreen();
    /// The first screen of type T, or null; for screens a build may not have yet.
    template <class T>
    static T* FindMenuScreen();
    static MenuScreen* GetByName(std::string_view targetName);
    static MenuScreen* Open(std::string_view targetMenuName, bool useAnimation);
    /// A literal name would otherwise convert to bool and reach the instance `Open`.
    static MenuScreen* Open(const char* targetMenuName, bool useAnimation) {
        return Open(std::string_view(targetMenuName ? targetMenuName : ""), useAnimation);
    }
    /// Returns `targetMenu`, or null when it already is `currentMenu` (then nothing happens).
    static MenuScreen* Open(MenuScreen* targetMenu, bool useAnimation);
    static void OpenPrevious();
    static void Close(std::string_view targetMenuName, bool whipeCurrentMenu, bool useAnimation);
    static void Close(MenuScreen* targetMenu, bool whipeCurrentMenu, bool useAnimation);
    static void CloseAll(bool whipeCurrentMenu, bool useAnimation);
    static void TestWhipeCurrentMenu(bool whipeCurrentMenu);
    /// False (with an error) for a name no screen has.
    static bool IsOpen(std::string_view targetMenuName);

private:
    korvel::Routine ClosingWait();
    void PlaySound(const korvel::AudioClipPtr& clip) const;
};

template <class T>
T* MenuScreen::FindMenuScreen() {
    for (const korvel::Ref<MenuScreen>& screen : screens) {
        MenuScreen* each = screen.Get();
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from a final screen, so its exact type answers: far cheaper than a cast that walks
            // the class tree, and the racing controls and the autopilot ask every frame.
            if (each && typeid(*each) == typeid(T)) return static_cast<T*>(each);
        } else if (T* match = dynamic_cast<T*>(each)) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T* MenuScreen::GetMenuScreen() {
    T* match = FindMenuScreen<T>();
    if (!match) korvel::Log::Error("A menu screen of the asked type is missing from the UI");
    assert(match && "every screen type the game asks for is built into the UI");
    return match;
}

}  // namespace dashvale
