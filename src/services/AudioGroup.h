#pragma once

#include <memory>
#include <vector>

#include "korvel/audio/AudioClip.h"
#include "korvel/audio/AudioMixer.h"

namespace dashvale {

/// A set of interchangeable clips for one game event, with volume and pitch factors and mixer routing. A
/// shared data asset: every user of an event holds the same group.
class AudioGroup {
public:
    enum class Type { One = 0, Random = 1, Sequence = 2, Velocity = 3, RandomNotLast = 4 };
    enum class PlaybackType { Loop = 0, PingPong = 1 };

    Type type = Type::One;
    PlaybackType playbackType = PlaybackType::Loop;
    bool reverse = false;
    float minVelocity = 0.0f;
    float maxVelocity = 1.0f;
    float volume = 1.0f;  ///< factor applied by the play service
    float pitch = 1.0f;   ///< factor applied by the play service
    korvel::AudioClipPtr lastRandomClip;
    std::vector<korvel::AudioClipPtr> clipList;
    korvel::AudioMixerGroupPtr mixerAttach;  ///< none: the master group

    /// A clip by the group's selection, or none when it has no clips.
    korvel::AudioClipPtr GetClip();
};

using AudioGroupPtr = std::shared_ptr<AudioGroup>;

}  // namespace dashvale
