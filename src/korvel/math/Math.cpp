#include "korvel/math/Math.h"

#include <algorithm>

namespace korvel::math {

namespace {

// Below this cosine two unit quaternions are far enough apart for the
// slerp weights to be well conditioned; above it nlerp is indistinguishable.
constexpr float kSlerpLinearThreshold = 0.9995f;

Quaternion NormalizedOrIdentity(const Quaternion& q) {
    const float len = std::sqrt(glm::dot(q, q));
    if (!(len > 0.0f)) {
        return Identity();
    }
    return q / len;
}

// Any unit vector perpendicular to v (v assumed unit).
Vector3 AnyPerpendicular(const Vector3& v) {
    Vector3 p = Cross(v, Vector3(1.0f, 0.0f, 0.0f));
    if (SqrMagnitude(p) < 1e-6f) {
        p = Cross(v, Vector3(0.0f, 1.0f, 0.0f));
    }
    return glm::normalize(p);
}

double WrapDegrees360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) {
        r += 360.0;
    }
    return r;
}

// Rounding to float can turn 359.99999999 into 360, and -0 would print
// oddly; both belong to 0.
float ToFloatDegrees360(double degrees) {
    float r = static_cast<float>(WrapDegrees360(degrees));
    if (r >= 360.0f || r == 0.0f) {
        r = 0.0f;
    }
    return r;
}

}  // namespace

// ---------------------------------------------------------------- scalars

bool Approximately(float a, float b) {
    const float scale = std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= Epsilon * scale;
}

float Repeat(float t, float length) {
    if (length == 0.0f) {
        return 0.0f;
    }
    float r = t - std::floor(t / length) * length;
    // A tiny negative t rounds up to exactly length, which is the same
    // point on the circle as 0.
    if (r >= length || r < 0.0f) {
        r = 0.0f;
    }
    return r;
}

float PingPong(float t, float length) {
    const float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aim at the unwrapped equivalent of target so the scalar MoveTowards
    // walks the short way round.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Pade-style approximation of exp(-x), accurate for the small x of a
    // frame step and cheaper than std::exp.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never overshoot: once past the real target, stop there.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

// ---------------------------------------------------------------- vectors

Vector3 Normalized(const Vector3& v) {
    const float mag = Magnitude(v);
    return mag > Epsilon ? v / mag : Vector3(0.0f);
}

Vector2 Normalized(const Vector2& v) {
    const float mag = Magnitude(v);
    return mag > Epsilon ? v / mag : Vector2(0.0f);
}

bool Approximately(const Vector3& a, const Vector3& b) {
    return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.z, b.z);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDist = SqrMagnitude(toTarget);
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrMag = SqrMagnitude(v);
    if (sqrMag > maxLength * maxLength) {
        return v / std::sqrt(sqrMag) * maxLength;
    }
    return v;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = SqrMagnitude(onNormal);
    if (sqrMag <= Epsilon * Epsilon) {
        return Vector3(0.0f);
    }
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

float Angle(const Vector3& from, const Vector3& to) {
    // atan2 keeps full precision near 0 and 180 degrees where acos of the
    // normalised dot product loses most of its digits.
    return std::atan2(Magnitude(Cross(from, to)), Dot(from, to)) * Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                   float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Limit the whole vector, not each axis, so diagonal moves are not faster.
    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = SqrMagnitude(change);
    if (sqrChange > maxChange * maxChange) {
        change = change / std::sqrt(sqrChange) * maxChange;
    }
    const Vector3 clampedTarget = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;

    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = Vector3(0.0f);
    }
    return output;
}

// ------------------------------------------------------------ quaternions

Quaternion AngleAxis(float angleDegrees, const Vector3& axis) {
    const Vector3 n = Normalized(axis);
    if (n == Vector3(0.0f)) {
        return Identity();
    }
    return glm::angleAxis(angleDegrees * Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * Deg2Rad, Vector3(1.0f, 0.0f, 0.0f));
    const Quaternion qy = glm::angleAxis(y * Deg2Rad, Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion qz = glm::angleAxis(z * Deg2Rad, Vector3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

Quaternion Euler(const Vector3& eulerDegrees) {
    return Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
}

Vector3 ToEuler(const Quaternion& q) {
    // Work in double: the float quaternion is an exact rotation, and double
    // arithmetic keeps the matrix entries clean enough that the gimbal test
    // below can use a tiny threshold.
    double w = q.w, x = q.x, y = q.y, z = q.z;
    const double len = std::sqrt(w * w + x * x + y * y + z * z);
    if (!(len > 0.0)) {
        return Vector3(0.0f);
    }
    w /= len;
    x /= len;
    y /= len;
    z /= len;

    // Entries of R = Ry * Rx * Rz that isolate each angle:
    //   m12 = -sin(ax), m02 = sin(ay)cos(ax), m22 = cos(ay)cos(ax),
    //   m10 = cos(ax)sin(az), m11 = cos(ax)cos(az).
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    // atan2 rather than asin: asin(-m12) is badly conditioned near +-90.
    const double ax = std::atan2(-m12, cosX);
    double ay = 0.0;
    double az = 0.0;
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Only y -+ z is defined at gimbal lock; put it all into y.
        ay = std::atan2(-m20, m00);
    }
    return Vector3(ToFloatDegrees360(ax * kRad2Deg), ToFloatDegrees360(ay * kRad2Deg),
                   ToFloatDegrees360(az * kRad2Deg));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // Relative rotation a^-1 * b; its half angle via atan2 stays accurate for
    // nearly identical rotations and is independent of input scale.
    const Quaternion d = glm::conjugate(a) * b;
    const float vecLen = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(vecLen, std::fabs(d.w)) * Rad2Deg;
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    return NormalizedOrIdentity(a * (1.0f - t) + target * t);
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosTheta = glm::dot(a, b);
    Quaternion target = b;
    if (cosTheta < 0.0f) {
        target = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > kSlerpLinearThreshold) {
        return NormalizedOrIdentity(a * (1.0f - t) + target * t);
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return NormalizedOrIdentity(a * wa + target * wb);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = Normalized(from);
    const Vector3 t = Normalized(to);
    if (f == Vector3(0.0f) || t == Vector3(0.0f)) {
        return Identity();
    }
    const float d = Dot(f, t);
    if (d >= 1.0f - 1e-6f) {
        return Identity();
    }
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: any half turn about a perpendicular axis works.
        const Vector3 axis = AnyPerpendicular(f);
        return Quaternion(0.0f, axis.x, axis.y, axis.z);
    }
    // Half-way quaternion: (1 + cos, sin * axis) normalises to the half angle.
    const Vector3 c = Cross(f, t);
    return NormalizedOrIdentity(Quaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    if (f == Vector3(0.0f)) {
        return Identity();
    }
    const Vector3 rightUnnormalized = Cross(Normalized(up), f);
    if (SqrMagnitude(rightUnnormalized) < 1e-10f) {
        return FromToRotation(Vector3(0.0f, 0.0f, 1.0f), f);
    }
    const Vector3 right = glm::normalize(rightUnnormalized);
    const Vector3 trueUp = Cross(f, right);
    // Columns are the images of x, y and z.
    return NormalizedOrIdentity(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

// ----------------------------------------------------------------- matrix

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Translation · rotation · scale written out: the rotation's columns scaled, the position as the last
    // column. The full products would only add zeros to these same numbers.
    const glm::mat3 turn = glm::mat3_cast(rotation);
    return Matrix4(Vector4(turn[0] * scale.x, 0.0f), Vector4(turn[1] * scale.y, 0.0f), Vector4(turn[2] * scale.z, 0.0f),
                   Vector4(position, 1.0f));
}

Matrix4 AffineProduct(const Matrix4& parent, const Matrix4& child) {
    Matrix4 product;
    for (int c = 0; c < 3; ++c) product[c] = parent[0] * child[c][0] + parent[1] * child[c][1] + parent[2] * child[c][2];
    product[3] = parent[0] * child[3][0] + parent[1] * child[3][1] + parent[2] * child[3][2] + parent[3] * child[3][3];
    return product;
}

}  // namespace korvel::math
