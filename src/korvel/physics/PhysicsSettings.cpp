/*
 * Clears or sets a layer pair's bit in both rows, so lookups agree in either order.
 */
#include "korvel/physics/PhysicsSettings.h"

namespace korvel {

void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Layers wrap modulo 32: 33 edits row 1.
    if (ignore) {
        collisionMatrix[a & 31] &= ~LayerBit(b);
        collisionMatrix[b & 31] &= ~LayerBit(a);
    } else {
        collisionMatrix[a & 31] |= LayerBit(b);
        collisionMatrix[b & 31] |= LayerBit(a);
    }
}

}  // namespace korvel
