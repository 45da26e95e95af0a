#pragma once

#include "korvel/audio/AudioClip.h"
#include "korvel/audio/AudioMixer.h"
#include "korvel/math/Math.h"
#include "services/AudioGroup.h"

namespace dashvale {

class GameSound;

/// Plays a sound group or a clip once, flat or at a world position, on a pooled sound carrier that goes back
/// to the pool when the clip is over. Returns the carrier's sound player for the caller to adjust at once
/// (rolloff, following a node), or none when nothing plays; it is not to be kept.
class Audio {
public:
    Audio() = delete;

    /// The game's sound switch: not muted.
    static bool Enabled();
    static void SetEnabled(bool value);

    static GameSound* PlayClip(const AudioGroupPtr& group, float vol = 1.0f, float pitch = 1.0f, bool loop = false);
    static GameSound* PlayClip(const korvel::AudioClipPtr& clip, const korvel::AudioMixerGroupPtr& mixerGroup,
                               float vol = 1.0f, float pitch = 1.0f, bool loop = false);
    static GameSound* PlayClipAt(const AudioGroupPtr& group, const korvel::Vector3& pos, float vol = 1.0f,
                                 float spacBl = 1.0f, float pitch = 1.0f, bool useTimeScale = true, bool loop = false);
    static GameSound* PlayClipAt(const korvel::AudioClipPtr& clip, const korvel::Vector3& pos,
                                 const korvel::AudioMixerGroupPtr& mixerGroup, float vol = 1.0f, float spacBl = 1.0f,
                                 float pitch = 1.0f, bool useTimeScale = true, bool loop = false);

    /// With --verbose, a recording can be matched to what the game played, sound by sound: every source that
    /// plays a catalogue sound says so here.
    static void NotePlayed(const korvel::AudioClip& clip);

private:
    static GameSound* Play(const korvel::AudioClipPtr& clip, const korvel::Vector3& pos,
                           const korvel::AudioMixerGroupPtr& mixerGroup, float vol, float spacBl, float pitch,
                           bool useTimeScale, bool loop);
};

}  // namespace dashvale
