/*
 * Plays named scale, offset and alpha clips on one object. Names are reduced to hashes, and
 * triggers, clip lookup and state queries all compare those. Update either starts the clip of a
 * waiting trigger or advances the clock of the current one; both ways end in Sample, which writes
 * the pose to the transform and the CanvasGroup. Poses are built on a rest scale and position
 * captured from the transform.
 */
#include "korvel/ui/UiAnimator.h"

#include <algorithm>

#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/CanvasGroup.h"

namespace korvel {
namespace {

using Ease = UiTween::Ease;

// Returns a fresh list for each animator, so AddClip on one does not affect the others.
std::vector<UiTween> BuiltinClips() {
    auto clip = [](const char* name, float duration, Ease ease, float scaleFrom, float scaleTo, float alphaFrom,
                   float alphaTo, Vector2 offsetFrom = Vector2(0.0f), Vector2 offsetTo = Vector2(0.0f), bool loop = false) {
        UiTween t;
        t.name = name;
        t.duration = duration;
        t.ease = ease;
        t.scaleFrom = scaleFrom;
        t.scaleTo = scaleTo;
        t.alphaFrom = alphaFrom;
        t.alphaTo = alphaTo;
        t.offsetFrom = offsetFrom;
        t.offsetTo = offsetTo;
        t.loop = loop;
        return t;
    };
    return {
        clip("Open", 0.32f, Ease::OutBack, 0.7f, 1.0f, 0.0f, 1.0f),
        clip("Close", 0.2f, Ease::InCubic, 1.0f, 0.75f, 1.0f, 0.0f),
        clip("Appear", 0.35f, Ease::OutCubic, 0.92f, 1.0f, 0.0f, 1.0f, Vector2(0.0f, -90.0f), Vector2(0.0f)),
        clip("Disappear", 0.25f, Ease::InCubic, 1.0f, 0.92f, 1.0f, 0.0f, Vector2(0.0f), Vector2(0.0f, -90.0f)),
        clip("Show", 0.25f, Ease::OutCubic, 1.0f, 1.0f, 0.0f, 1.0f),
        clip("Hide", 0.2f, Ease::InCubic, 1.0f, 1.0f, 1.0f, 0.0f),
        clip("Pop", 0.35f, Ease::Bump, 1.0f, 1.22f, 1.0f, 1.0f),
        clip("Pulsate", 1.1f, Ease::Wave, 1.0f, 1.07f, 1.0f, 1.0f, Vector2(0.0f), Vector2(0.0f), true),
        clip("Idle", 2.4f, Ease::Wave, 1.0f, 1.0f, 1.0f, 1.0f, Vector2(0.0f), Vector2(0.0f, 10.0f), true),
        clip("Select", 0.25f, Ease::OutBack, 1.0f, 1.12f, 1.0f, 1.0f),
    };
}

// Looks up without inserting, which operator[] would do. A parameter that was never set reads as
// the fallback.
template <class Map, class Value>
Value Read(const Map& map, int id, Value fallback) {
    const auto found = map.find(id);
    return found == map.end() ? fallback : found->second;
}

}  // namespace

int UiAnimator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so hashed ids may be kept in static constants.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast makes bytes above 0x7F hash alike whether char is signed or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

UiAnimator::UiAnimator() : clips_(BuiltinClips()) {
    // hashes_ runs parallel to clips_: the same index must mean the same clip in both.
    for (const UiTween& clip : clips_) hashes_.push_back(StringToHash(clip.name));
}

void UiAnimator::AddClip(const UiTween& clip) {
    const int hash = StringToHash(clip.name);
    if (const int found = Find(hash); found >= 0) {
        // Replacing in place keeps the index, so current_ stays valid and a clip that is playing
        // carries on with the new data at the same time.
        clips_[static_cast<std::size_t>(found)] = clip;
        return;
    }
    clips_.push_back(clip);
    hashes_.push_back(hash);
}

// Returns an index, or -1 for none. Hashes themselves may be negative, so they cannot signal a
// miss.
int UiAnimator::Find(int hash) const {
    const auto found = std::find(hashes_.begin(), hashes_.end(), hash);
    return found == hashes_.end() ? -1 : static_cast<int>(found - hashes_.begin());
}

void UiAnimator::SetTrigger(int id) {
    // Held once at most, so setting a trigger twice before it is consumed starts its clip once.
    if (std::find(triggers_.begin(), triggers_.end(), id) == triggers_.end()) triggers_.push_back(id);
}

void UiAnimator::ResetTrigger(int id) { std::erase(triggers_, id); }

bool UiAnimator::GetTrigger(int id) const { return std::find(triggers_.begin(), triggers_.end(), id) != triggers_.end(); }

bool UiAnimator::GetBool(int id) const { return Read(bools_, id, false); }

int UiAnimator::GetInteger(int id) const { return Read(ints_, id, 0); }

float UiAnimator::GetFloat(int id) const { return Read(floats_, id, 0.0f); }

void UiAnimator::Play(std::string_view clip) {
    // An unknown name leaves the current clip running. Pending triggers are kept, and one that
    // names a clip takes over at the next Update.
    if (const int found = Find(StringToHash(clip)); found >= 0) Begin(found);
}

void UiAnimator::Begin(int clip) {
    current_ = clip;
    time_ = 0.0f;
    // Posing at once shows the clip's first pose without waiting for the next Update.
    Sample();
}

bool UiAnimator::isPlaying() const {
    if (current_ < 0) return false;
    const UiTween& clip = clips_[static_cast<std::size_t>(current_)];
    return clip.loop || time_ < clip.duration;
}

float UiAnimator::normalizedTime() const {
    if (current_ < 0) return 0.0f;
    const UiTween& clip = clips_[static_cast<std::size_t>(current_)];
    // Avoids dividing by zero: a clip without length counts as finished.
    if (clip.duration <= 0.0f) return 1.0f;
    const float t = time_ / clip.duration;
    // With a duration of 1.1, a time of 2.75 gives 2.5 when looping and 1 otherwise.
    return clip.loop ? t : std::min(t, 1.0f);
}

void UiAnimator::Start() {
    restScale_ = transform()->localScale();
    restPosition_ = transform()->localPosition();
    rested_ = true;
}

void UiAnimator::Sample() {
    if (current_ < 0) return;
    if (!rested_) Start();
    const UiTween::Pose pose = clips_[static_cast<std::size_t>(current_)].Evaluate(time_);
    // Computed from the rest pose, not the last one, so scales do not compound: rest 2 with pose
    // 0.7 gives 1.4 every time. It also means that scale or position set by other code is
    // overwritten while a clip is current.
    transform()->SetLocalScale(Vector3(restScale_.x * pose.scale, restScale_.y * pose.scale, restScale_.z));
    transform()->SetLocalPosition(restPosition_ + Vector3(pose.offset.x, pose.offset.y, 0.0f));
    auto* group = gameObject()->GetComponent<CanvasGroup>();
    // An object that never fades gets no group. Once one exists its alpha is always written, so it
    // can return to 1.
    if (!group && pose.alpha < 1.0f) group = gameObject()->AddComponent<CanvasGroup>();
    if (group) group->alpha = pose.alpha;
}

void UiAnimator::ResetPose() {
    triggers_.clear();
    // Without a current clip, Update and Sample leave the restored transform alone. Bools, ints
    // and floats are kept.
    current_ = -1;
    time_ = 0.0f;
    if (!rested_) return;  // never posed: the transform still is the rest pose
    transform()->SetLocalScale(restScale_);
    transform()->SetLocalPosition(restPosition_);
    if (auto* group = gameObject()->GetComponent<CanvasGroup>()) group->alpha = 1.0f;
}

void UiAnimator::Update() {
    // The first trigger that names a clip is consumed; others stay set, as a controller keeps a trigger no
    // transition has used yet.
    for (auto trigger = triggers_.begin(); trigger != triggers_.end(); ++trigger) {
        if (const int clip = Find(*trigger); clip >= 0) {
            // Erasing invalidates the iterator, so the loop must be left here. Only one clip
            // starts per Update: of two waiting triggers, the second replaces the first clip on
            // the following call.
            triggers_.erase(trigger);
            Begin(clip);
            return;
        }
    }
    if (current_ < 0) return;
    // Time keeps growing after a clip ends, and the pose is still written on each call. A speed of
    // 2 plays a 0.32 second clip in 0.16.
    time_ += (useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed;
    Sample();
}

}  // namespace korvel
