#pragma once

// Core math vocabulary for the engine. Everything else includes this header
// instead of GLM directly so that the whole code base agrees on one set of
// types and on one set of conventions:
//   * y up, left-handed (x right, z forward);
//   * angles are in degrees in every public function here;
//   * Euler angles compose as rotation = Ry * Rx * Rz, i.e. a vector is
//     rotated about z first, then x, then y.
// The plain right-hand-rule rotation formulas already produce the
// left-handed behaviour we want when x/y/z are read as right/up/forward, so
// no GLM handedness switches are needed.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

namespace korvel {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// A practical tolerance rather than the smallest float: it is the length
// below which a vector counts as zero and the base of Approximately().
inline constexpr float Epsilon = 1e-5f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// ---------------------------------------------------------------- scalars

constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}

constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Returns 0 for an empty interval so callers never see a NaN.
constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// Zero counts as positive so that Sign() can be used directly as a
// multiplier without producing a zero.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// True when a and b agree to about five significant digits, or to 1e-5 when
// both are small.
bool Approximately(float a, float b);

// Wraps t into [0, length). length must be positive; 0 yields 0.
float Repeat(float t, float length);

float PingPong(float t, float length);

// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);

// Interpolates along the shorter arc; the result is not wrapped.
float LerpAngle(float a, float b, float t);

float MoveTowards(float current, float target, float maxDelta);

// Like MoveTowards but wraps around 360 the shorter way.
float MoveTowardsAngle(float current, float target, float maxDelta);

// Eases in and out (zero slope at both ends); t is clamped to 0..1.
float SmoothStep(float from, float to, float t);

// Critically damped spring towards target that reaches it in roughly
// smoothTime seconds without overshooting. currentVelocity carries state
// between calls. A non-positive deltaTime leaves everything unchanged.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);

// ---------------------------------------------------------------- vectors

inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline float Dot(const Vector2& a, const Vector2& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }

inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float SqrMagnitude(const Vector2& v) { return glm::dot(v, v); }
inline float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
inline float Magnitude(const Vector2& v) { return std::sqrt(SqrMagnitude(v)); }
inline float Distance(const Vector3& a, const Vector3& b) { return Magnitude(b - a); }
inline float Distance(const Vector2& a, const Vector2& b) { return Magnitude(b - a); }

inline Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }

// Vectors shorter than Epsilon come back as zero instead of NaN or a
// wildly amplified rounding error.
Vector3 Normalized(const Vector3& v);
Vector2 Normalized(const Vector2& v);

inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
inline Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }

bool Approximately(const Vector3& a, const Vector3& b);

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

// Projection onto a (not necessarily unit) direction; zero for a zero direction.
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);

// Unsigned angle in degrees, 0..180. Zero vectors give 0.
float Angle(const Vector3& from, const Vector3& to);

// Angle in degrees, positive when rotating from -> to is a positive
// rotation about axis (the same sense as AngleAxis).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                   float smoothTime, float maxSpeed, float deltaTime);

// ------------------------------------------------------------ quaternions

inline Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation of angleDegrees about axis; a zero axis gives the identity.
Quaternion AngleAxis(float angleDegrees, const Vector3& axis);

// Degrees, composed as Ry * Rx * Rz.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& eulerDegrees);

// Inverse of Euler(): each angle in [0, 360). At gimbal lock (x = +-90) the
// z angle is folded into y and returned as 0.
Vector3 ToEuler(const Quaternion& q);

// Angle in degrees (0..180) of the rotation that takes a to b.
float Angle(const Quaternion& a, const Quaternion& b);

// Normalised component-wise interpolation along the shorter hemisphere.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

// Rotation that maps (0,0,1) onto forward and (0,1,0) as close to up as
// possible. A zero forward gives the identity; an up parallel to forward
// gives the shortest rotation from (0,0,1) to forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0.0f, 1.0f, 0.0f));

// Shortest rotation taking direction from onto direction to.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Steps from towards to by at most maxDegrees; never overshoots.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

inline Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

// ----------------------------------------------------------------- matrix

// Translation * rotation * scale: scales first, then rotates, then moves.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
/// `parent * child` for two matrices whose bottom rows are (0, 0, 0, 1), as every TRS is and every product
/// of them: the terms that would multiply those zeros are left out, the rest are summed in the full
/// product's order, so the result is the same.
Matrix4 AffineProduct(const Matrix4& parent, const Matrix4& child);

}  // namespace math

using math::Deg2Rad;
using math::Epsilon;
using math::Rad2Deg;

}  // namespace korvel
