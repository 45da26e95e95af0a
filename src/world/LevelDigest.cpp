/*
 * Reduces a transform tree to one 64-bit FNV-1a hash and two counts. Of seeds the hash, then Walk
 * takes each parent before its children and folds every object into the same running value, so
 * reordering siblings changes the digest too.
 */
#include "world/LevelDigest.h"

#include <cmath>
#include <cstdio>

#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"

namespace dashvale {

namespace {

constexpr std::uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ull;

void Mix(std::uint64_t& hash, const void* bytes, std::size_t size) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * FNV_PRIME;
}

void MixMillimetres(std::uint64_t& hash, float metres) {
    // Rounded, so the same placement reached through a different order of float operations still matches.
    const auto millimetres = static_cast<std::int64_t>(std::llround(static_cast<double>(metres) * 1000.0));
    // 1.2341 m and 1.2344 m both go in as 1234.
    Mix(hash, &millimetres, sizeof millimetres);
}

void Walk(const korvel::Transform& node, int depth, LevelDigest& digest) {
    const korvel::GameObject* object = node.gameObject();
    ++digest.objects;
    // Counts by the whole hierarchy, while the hash takes the object's own flag: a switched-on
    // child of a switched-off parent is not counted here but is hashed as on.
    if (object->activeInHierarchy()) ++digest.active;
    // Without the depth, a child and a sibling would mix in the same bytes.
    Mix(digest.hash, &depth, sizeof depth);
    Mix(digest.hash, object->name.data(), object->name.size());
    const bool on = object->activeSelf();
    Mix(digest.hash, &on, sizeof on);
    const korvel::Vector3 position = node.position();
    for (int axis = 0; axis < 3; ++axis) MixMillimetres(digest.hash, position[axis]);
    for (int i = 0; i < node.childCount(); ++i) Walk(*node.GetChild(i), depth + 1, digest);
}

}  // namespace

LevelDigest LevelDigest::Of(const korvel::Transform& root) {
    LevelDigest digest;
    digest.hash = FNV_OFFSET;
    Walk(root, 0, digest);
    return digest;
}

std::string LevelDigest::ToString() const {
    char text[96];
    std::snprintf(text, sizeof text, "%d objects (%d active), digest %016llx", objects, active,
                  static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace dashvale
