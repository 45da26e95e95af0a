#pragma once

#include <vector>

#include "korvel/core/Ref.h"

namespace korvel {
class GameObject;
class Renderer;
}  // namespace korvel

namespace dashvale {

class CharSkin;

/// Whether a racer's rider was drawn in the last rendered frame. Its purely visual motion (the riding bob,
/// the googly eyes) waits while it was not, as engines cull the animators of models off screen; a run
/// without a window draws nothing, so there that motion never runs. A rider that does not sit in a racer
/// (the shop's and the menus' models, drawn inside the interface) always counts as seen.
class RiderSight {
public:
    /// Watches every renderer below `root` and finds the rider `root` belongs to.
    void Watch(const korvel::GameObject& root);
    /// The rider whose parts are watched, or null when `root` was not part of one.
    CharSkin* rider() const;
    /// False only for a seated racer's rider none of whose parts was drawn last frame.
    bool Seen() const;

private:
    std::vector<korvel::Ref<korvel::Renderer>> renderers_;
    korvel::Ref<CharSkin> rider_;
};

}  // namespace dashvale
