#include "content/track/PiecePath.h"

#include <cmath>

#include "content/track/PipeProfile.h"

namespace dashvale::track {

using korvel::Quaternion;
using korvel::Vector3;
using Shape = TrackPiece::TrackShapeType;

namespace {

/// Eases in and out, so a slope or a spiral's descent starts and ends level.
float Ease(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

PiecePath PiecePath::Make(Kind kind, float length, float drop, float radius, float degrees) {
    PiecePath path;
    path.kind_ = kind;
    path.length_ = length;
    path.drop_ = drop;
    path.radius_ = radius;
    path.degrees_ = degrees;
    return path;
}

PiecePath PiecePath::For(Shape shape) {
    PiecePath path;
    switch (shape) {
        case Shape::Start:
        case Shape::DownhillStart: path.length_ = 100.0f; break;
        case Shape::Finish:
        case Shape::DownhillFinish: path.length_ = 110.0f; break;
        case Shape::Flat:
        case Shape::Pipe:
        case Shape::WidePipe:
            path.length_ = 140.0f;
            path.drop_ = 4.0f;
            path.kind_ = Kind::Downhill;
            break;
        case Shape::DownhillS: path = Make(Kind::Downhill, 110.0f, 26.0f, 0.0f, 0.0f); break;
        case Shape::DownhillM: path = Make(Kind::Downhill, 170.0f, 48.0f, 0.0f, 0.0f); break;
        case Shape::DownhillL: path = Make(Kind::Downhill, 240.0f, 78.0f, 0.0f, 0.0f); break;
        // A turn swings the pipe sideways and back to its heading, so that chained pieces keep running down
        // the same valley; alternating turns weave left and right of it.
        case Shape::TurnRight: path = Make(Kind::Turn, 130.0f, 6.0f, 36.0f, 1.0f); break;
        case Shape::TurnLeft: path = Make(Kind::Turn, 130.0f, 6.0f, 36.0f, -1.0f); break;
        case Shape::Spiral: path = Make(Kind::Spiral, 0.0f, 52.0f, 52.0f, 360.0f); break;
    }
    if (path.kind_ == Kind::Turn) {
        // Along the swing the pipe runs a little further than straight ahead.
        path.length_ = std::sqrt(path.length_ * path.length_ + path.radius_ * path.radius_ + path.drop_ * path.drop_);
    }
    if (path.kind_ == Kind::Spiral) {
        const float arc = path.radius_ * std::fabs(path.degrees_) * korvel::math::Deg2Rad;
        path.length_ = std::sqrt(arc * arc + path.drop_ * path.drop_);
    }
    return path;
}

Vector3 PiecePath::PointAt(float distance) const {
    const float t = korvel::math::Clamp01(distance / length_);
    const float y = -drop_ * Ease(t);
    switch (kind_) {
        case Kind::Straight: return {0.0f, 0.0f, t * length_};
        case Kind::Downhill: {
            const float run = std::sqrt(std::max(length_ * length_ - drop_ * drop_, 1.0f));
            return {0.0f, y, t * run};
        }
        case Kind::Turn: {
            const float run = std::sqrt(std::max(length_ * length_ - radius_ * radius_ - drop_ * drop_, 1.0f));
            return {korvel::math::Sign(degrees_) * radius_ * Ease(t), y, t * run};
        }
        case Kind::Spiral: {
            const float side = korvel::math::Sign(degrees_);
            const float angle = std::fabs(degrees_) * t * korvel::math::Deg2Rad;
            // About a centre to the turning side: x bends towards it, z runs ahead.
            return {side * radius_ * (1.0f - std::cos(angle)), y, radius_ * std::sin(angle)};
        }
    }
    return {};
}

Quaternion PiecePath::RotationAt(float distance) const {
    const float step = 0.5f;
    const float t = korvel::math::Clamp01(distance / length_);
    // Every shape starts and ends heading straight down the track; only a spiral has turned, a whole turn.
    if (kind_ == Kind::Straight || t <= 0.0f || t >= 1.0f) return korvel::math::Identity();
    const Vector3 ahead = PointAt(std::min(distance + step, length_)) - PointAt(std::max(distance - step, 0.0f));
    return korvel::math::LookRotation(korvel::math::Normalized(ahead), Vector3(0.0f, 1.0f, 0.0f));
}

std::vector<korvel::MeshKit::Frame> PiecePath::Frames(float spacing) const {
    const int count = std::max(1, static_cast<int>(std::ceil(length_ / spacing)));
    std::vector<korvel::MeshKit::Frame> frames;
    frames.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) frames.push_back(FrameAt(length_ * static_cast<float>(i) / count));
    return frames;
}

Vector3 PiecePath::OnPipe(float distance, float across, float lift) const {
    const korvel::Vector2 point = PipeProfile::PointAt(across);
    const korvel::Vector2 normal = PipeProfile::NormalAt(across);
    const Vector3 local(point.x + normal.x * lift, point.y + normal.y * lift, 0.0f);
    return PointAt(distance) + RotationAt(distance) * local;
}

Quaternion PiecePath::UprightOnPipe(float distance, float across) const {
    const korvel::Vector2 normal = PipeProfile::NormalAt(across);
    // Rolled so that local up is the surface normal.
    const float roll = std::atan2(-normal.x, normal.y) * korvel::math::Rad2Deg;
    return RotationAt(distance) * korvel::math::Euler(0.0f, 0.0f, roll);
}

}  // namespace dashvale::track
