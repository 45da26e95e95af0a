#pragma once

#include "korvel/core/Component.h"
#include "korvel/math/Math.h"

namespace dashvale {

class ObjectPooling;

/// Base of every carrier the object pool hands out. A carrier is idle (hidden, in the pool's list) or in use
/// (taken, shown by `Initialize`) until it is returned.
class PooledObject : public korvel::Component {
public:
    /// What a request asks of a carrier. Kinds of carrier extend it; a carrier checks it got its own kind.
    struct PooledObjectSettings {
        korvel::Vector3 position{0.0f};  ///< world
        bool enabled = false;

        PooledObjectSettings(const korvel::Vector3& position_, bool enabled_) : position(position_), enabled(enabled_) {}
        explicit PooledObjectSettings(bool enabled_) : enabled(enabled_) {}
        virtual ~PooledObjectSettings() = default;
    };

    /// Just made by the pool: hides the object.
    virtual void OnCreate();
    /// Moves the carrier to the request's position and shows it if the request is enabled.
    virtual void Initialize(const PooledObjectSettings& settings);
    virtual void OnReturn() {}

    /// Counts the times the carrier was taken, so a return scheduled for one use never ends the next one.
    unsigned lease() const { return lease_; }
    bool idle() const { return idle_; }

private:
    friend class ObjectPooling;
    unsigned lease_ = 0;
    bool idle_ = false;
};

/// A carrier with no behaviour of its own.
class BasicPooledObject final : public PooledObject {};

}  // namespace dashvale
