#include "vehicles/RiderEmote.h"

#include <cmath>

namespace dashvale {
namespace {

int Wrapped(int emoteId) { return ((emoteId % RiderEmote::COUNT) + RiderEmote::COUNT) % RiderEmote::COUNT; }

}  // namespace

std::string_view RiderEmote::Name(int emoteId) {
    static constexpr std::string_view NAMES[COUNT] = {"Cheer", "Wave", "Dance", "Flex", "Clap", "Twist", "Hop"};
    return NAMES[Wrapped(emoteId)];
}

RiderEmote::Pose RiderEmote::At(int emoteId, float phase) {
    const float s = std::sin(phase);
    const float s2 = std::sin(phase * 2.0f);
    Pose pose;
    switch (Wrapped(emoteId)) {
        case 0:  // both arms up, pumping
            pose.armRaiseLeft = pose.armRaiseRight = 150.0f + 15.0f * s2;
            pose.chestShift.y = 0.04f * std::abs(s);
            break;
        case 1:  // one arm waves over the head
            pose.armRaiseRight = 150.0f + 25.0f * s2;
            pose.armRaiseLeft = 15.0f;
            pose.headEuler = korvel::Vector3(-5.0f, 0.0f, 8.0f * s);
            break;
        case 2:  // arms take turns up and down while the body sways
            pose.armRaiseLeft = 90.0f + 70.0f * s;
            pose.armRaiseRight = 90.0f - 70.0f * s;
            pose.chestEuler = korvel::Vector3(0.0f, 0.0f, 10.0f * s);
            pose.headEuler = korvel::Vector3(10.0f * std::abs(s2), 0.0f, -8.0f * s);
            pose.chestShift.y = 0.05f * std::abs(s2);
            break;
        case 3:  // arms out and bent up, the chest puffed in beats
            pose.armRaiseLeft = pose.armRaiseRight = 95.0f;
            pose.armForwardLeft = pose.armForwardRight = -20.0f + 15.0f * s2;
            pose.chestEuler = korvel::Vector3(-8.0f - 4.0f * s2, 0.0f, 0.0f);
            pose.headEuler = korvel::Vector3(-12.0f, 0.0f, 0.0f);
            break;
        case 4:  // hands forward, clapping
            pose.armForwardLeft = pose.armForwardRight = 80.0f;
            pose.armRaiseLeft = pose.armRaiseRight = 20.0f + 18.0f * std::abs(s2);
            pose.headEuler = korvel::Vector3(6.0f * s2, 0.0f, 0.0f);
            break;
        case 5:  // arms spread, the body twists from side to side
            pose.armRaiseLeft = pose.armRaiseRight = 85.0f;
            pose.chestEuler = korvel::Vector3(0.0f, 40.0f * s, 0.0f);
            pose.headEuler = korvel::Vector3(0.0f, -15.0f * s, 0.0f);
            break;
        default:  // little hops with the arms flung up on each
            pose.chestShift.y = 0.12f * std::abs(s2);
            pose.armRaiseLeft = pose.armRaiseRight = 60.0f + 90.0f * std::abs(s2);
            break;
    }
    return pose;
}

}  // namespace dashvale
