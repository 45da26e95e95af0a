#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/audio/AudioClip.h"

namespace dashvale::sound {

/// Every sound of the game, synthesised: the clips of each sound group by the group's name. The same
/// build always gives the same samples.
class SoundLibrary {
public:
    /// Built on first use and kept for the process: clips are assets, and a scene reload must not make them
    /// again.
    static const SoundLibrary& Shared();
    /// A fresh build (for benchmarks and tests).
    static SoundLibrary Build();

    /// The group's clips (one to three), empty for a name it does not have.
    const std::vector<korvel::AudioClipPtr>& Clips(std::string_view group) const;
    bool IsLoop(std::string_view group) const;
    const std::map<std::string, std::vector<korvel::AudioClipPtr>, std::less<>>& groups() const { return groups_; }

private:
    std::map<std::string, std::vector<korvel::AudioClipPtr>, std::less<>> groups_;
    std::map<std::string, bool, std::less<>> loops_;
};

}  // namespace dashvale::sound
