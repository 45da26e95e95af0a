/*
 * Moves the demo's rider, camera and bobbing props frame by frame. The rider advances a distance
 * and an arc offset, and DemoPath turns the pair into a pose on the pipe. The camera keeps no
 * travel state of its own: it reads the rider's distance in LateUpdate, after Update has set it.
 */
#include "content/demo/DemoMotion.h"

#include <algorithm>
#include <cmath>

#include "content/demo/DemoPath.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Shader.h"

namespace dashvale::demo {

using korvel::Time;
using korvel::Vector3;

namespace {
// One full swing takes about 105 units (2 pi / 0.06). At the default start, distance 20, the angle
// is 4.7, so the ride begins almost at the widest point on the negative side.
float Across(float distance, float swing) { return swing * std::sin(distance * 0.06f + 3.5f); }
}  // namespace

void DemoRider::Update() {
    const korvel::Input& input = korvel::Input::Of(engine());
    if (input.GetMouseButtonDown(0)) {
        korvel::Log::Info("Demo pointer down at ", input.mousePosition().x, ",", input.mousePosition().y);
    }
    if (input.GetMouseButtonUp(0)) {
        korvel::Log::Info("Demo pointer up at ", input.mousePosition().x, ",", input.mousePosition().y);
    }
    distance += speed * Time::deltaTime;
    float target = Across(distance, swing);
    steering_ = input.GetMouseButton(0);
    if (steering_) {
        // The pointer's place across the screen picks the place across the pipe, edge to edge.
        const float share = input.mousePosition().x / static_cast<float>(std::max(input.screenWidth(), 1));
        // With the default swing of 15, a share of 0.75 gives 0.5 * 20 = 10 units of arc.
        target = (share * 2.0f - 1.0f) * (swing + 5.0f);
    }
    // The first frame snaps to the target; later ones move at most 40 units/s, so grabbing or
    // releasing the pointer causes no jump.
    across_ = started_ ? korvel::math::MoveTowards(across_, target, 40.0f * Time::deltaTime) : target;
    started_ = true;
    // Facing along the swing, so the sled turns into it.
    const float turn = steering_ ? 0.0f : Across(distance + 1.0f, swing) - target;
    Vector3 up;
    const Vector3 position = DemoPath::OnPipe(distance, across_, 0.7f, &up);
    const Vector3 ahead = DemoPath::OnPipe(distance + 1.0f, across_ + turn, 0.7f) - position;
    transform()->SetPositionAndRotation(position, korvel::math::LookRotation(ahead, up));
}

void DemoCamera::LateUpdate() {
    DemoRider* rider = target.Get();
    if (!rider) return;
    const float at = rider->distance - behind;
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const Vector3 eye = DemoPath::PointAt(at) + DemoPath::RotationAt(at) * Vector3(0.0f, height, 0.0f);
    const Vector3 look = DemoPath::PointAt(rider->distance + 12.0f) + up * 2.0f;
    transform()->SetPositionAndRotation(eye, korvel::math::LookRotation(look - eye, up));
    const Vector3 euler = transform()->eulerAngles();
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::CameraRoll, euler.z);
    korvel::Shader::SetGlobalFloat(korvel::ShaderIds::CameraYaw, euler.y);
}

// The bob is added to this rest position, so it does not build up drift.
void DemoSpinner::Start() { home_ = transform()->localPosition(); }

void DemoSpinner::Update() {
    transform()->Rotate(Vector3(0.0f, degreesPerSecond * Time::deltaTime, 0.0f));
    transform()->SetLocalPosition(home_ + Vector3(0.0f, 0.4f * std::sin(Time::time * 2.0f), 0.0f));
}

}  // namespace dashvale::demo
