#pragma once

namespace korvel {

/// An engine module that takes part in the frame (input, physics, rendering, sound). The engine calls the
/// systems in the order they were added, at fixed points of the frame.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void BeginFrame() {}             ///< before anything else: read input
    virtual void FixedStep(float /*dt*/) {}  ///< per physics step, after FixedUpdate: simulate, raise contacts
    virtual void Render() {}                 ///< after LateUpdate
    virtual void EndFrame() {}               ///< after end-of-frame routines and destruction
};

}  // namespace korvel
