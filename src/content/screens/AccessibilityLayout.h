#pragma once

namespace korvel {
class Transform;
}

namespace dashvale {

class AccessibilityScreen;

namespace screens {

/// The accessibility screen: a card of three switches, each with a line on what it does, and a way back.
AccessibilityScreen* BuildAccessibilityScreen(korvel::Transform* root);

}  // namespace screens
}  // namespace dashvale
