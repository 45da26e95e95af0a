#pragma once

#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/MeshKit.h"

namespace dashvale::demo {

/// The demonstration track: a gentle downhill S-bend along +z. Distances are along z.
class DemoPath {
public:
    static korvel::Vector3 PointAt(float distance);
    /// Forward along the path, world up kept as up.
    static korvel::Quaternion RotationAt(float distance);
    /// Frames every `step` units from `from` to `to`, for sweeping.
    static std::vector<korvel::MeshKit::Frame> Frames(float from, float to, float step);
    /// A point on the pipe's inner surface at arc coordinate `across` (0 = floor centre, ±6.8 = floor
    /// edges, beyond that up the walls), `lift` units off the surface. `up` gets the surface normal.
    static korvel::Vector3 OnPipe(float distance, float across, float lift, korvel::Vector3* up = nullptr);
};

inline constexpr float kFloorHalfWidth = 6.8f;  ///< units
inline constexpr float kWallRadius = 16.0f;     ///< units

}  // namespace dashvale::demo
