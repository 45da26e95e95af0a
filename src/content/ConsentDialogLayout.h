#pragma once

namespace korvel {
class Transform;
}

namespace dashvale {

class ConsentDialog;

/// The SDK's data-processing consent question as the loading screen shows it: a dimmed layer and a night-blue
/// box with a short text and two equal buttons, "Accept" and "Decline". Built hidden under `root`; the
/// returned `ConsentDialog` shows it while the SDK asks.
ConsentDialog* BuildConsentDialog(korvel::Transform* root);

}  // namespace dashvale
