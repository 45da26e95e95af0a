#pragma once

#include <cstdint>
#include <string>

namespace korvel {
class Transform;
}

namespace dashvale {

/// A fingerprint of everything a level build leaves under a root: every object's name, whether it is
/// switched on, and where it stands (to a millimetre). Two builds of the same level give the same digest, so a
/// change to how levels are built can be checked against the levels it used to build.
class LevelDigest {
public:
    static LevelDigest Of(const korvel::Transform& root);

    std::uint64_t hash = 0;
    int objects = 0;
    int active = 0;

    /// "1234 objects (1100 active), digest 0123456789abcdef".
    std::string ToString() const;
};

}  // namespace dashvale
