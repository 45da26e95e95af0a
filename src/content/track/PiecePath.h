#pragma once

#include <vector>

#include "korvel/math/Math.h"
#include "korvel/render/MeshKit.h"
#include "track/TrackPiece.h"

namespace dashvale::track {

/// The centre line of one piece shape in the piece's own space: it starts at the origin heading +z, level,
/// and ends level at `length`, where the next piece attaches.
class PiecePath {
public:
    static PiecePath For(TrackPiece::TrackShapeType shape);

    float length() const { return length_; }
    korvel::Vector3 PointAt(float distance) const;
    /// Looking along the centre line, upright (the pipe never banks).
    korvel::Quaternion RotationAt(float distance) const;
    korvel::MeshKit::Frame FrameAt(float distance) const { return {PointAt(distance), RotationAt(distance)}; }
    /// Frames from the start to the end, no further apart than `spacing`.
    std::vector<korvel::MeshKit::Frame> Frames(float spacing) const;
    /// A point of the pipe's inner surface at arc coordinate `across` (see `PipeProfile`), `lift` above it.
    korvel::Vector3 OnPipe(float distance, float across, float lift = 0.0f) const;
    /// The rotation of something standing on the pipe at arc coordinate `across`.
    korvel::Quaternion UprightOnPipe(float distance, float across) const;

private:
    enum class Kind { Straight, Downhill, Turn, Spiral };
    static PiecePath Make(Kind kind, float length, float drop, float radius, float degrees);
    Kind kind_ = Kind::Straight;
    float length_ = 100.0f;
    float drop_ = 0.0f;     ///< world units lost from start to end
    float radius_ = 0.0f;   ///< of the spiral; a turn's sideways swing
    float degrees_ = 0.0f;  ///< the spiral's turn; a turn's side, positive to the right
};

}  // namespace dashvale::track
