/*
 * Hands the configured centre of mass to the rigidbody at start, if one is set.
 */
#include "vehicles/CenterMass.h"

#include "korvel/physics/Rigidbody.h"

namespace dashvale {

void CenterMass::Start() {
    if (korvel::Rigidbody* body = rb.Get()) body->SetCenterOfMass(massCenter);
}

}  // namespace dashvale
