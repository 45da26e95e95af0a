#pragma once

#include <memory>

#include "korvel/core/Component.h"
#include "korvel/render/Bounds.h"
#include "korvel/render/Material.h"

namespace korvel {

class RenderSystem;

/// Base of every component that draws with a material (mesh renderers, trail renderers). Registers with the
/// engine's render system while it is active and enabled; an inactive or disabled renderer is never drawn.
class Renderer : public Component {
public:
    /// The material shared with other renderers. Swap it freely (a flash, a palette); whoever swaps keeps the
    /// old one to restore it. Drawing picks the current one up every frame.
    MaterialPtr sharedMaterial;

    /// This renderer's own material: on first use a copy of the shared one replaces it, so changes made
    /// through it touch no other renderer.
    MaterialPtr material();

    /// World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    /// Drawn in the last rendered frame (inside the view, not hidden by a level of detail).
    bool isVisible() const { return visible_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

private:
    friend class RenderSystem;
    friend class LODGroup;
    MaterialPtr ownMaterial_;     ///< the copy `material()` made, so a second call returns the same one
    RenderSystem* system_ = nullptr;
    int registrySlot_ = -1;       ///< index in the render system's list, for removal in constant time
    bool visible_ = false;
    bool lodHidden_ = false;      ///< hidden by its level-of-detail group this frame
};

}  // namespace korvel
