/*
 * Finds the prop skin for a type and the variation for a stage. One table, SlotMember, maps a prop
 * type to a member of PropGraphics, and both Slot overloads and GetByType go through it, so the
 * same type reaches the same slot in an environment's own set and in the catalogue's default set.
 */
#include "world/Environment.h"

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "props/PropSkin.h"

namespace dashvale {

namespace {

using Graphics = Environment::PropGraphics;
using SkinSlot = korvel::Ref<PropSkin> Graphics::*;

/// The slot member of every prop type that has one.
SkinSlot SlotMember(Prop::PropType type) {
    using T = Prop::PropType;
    // A new prop type with a skin needs both a member in PropGraphics and a case here; without the
    // case its lookups end in the null below.
    switch (type) {
        case T::Box: return &Graphics::box;
        case T::Barrel: return &Graphics::barrel;
        case T::RoadBlocker: return &Graphics::roadBlocker;
        case T::Pole: return &Graphics::pole;
        case T::Cone: return &Graphics::cone;
        case T::RotatingWallOutline: return &Graphics::rotatingWallOutline;
        case T::Water: return &Graphics::water;
        case T::RotatingWall: return &Graphics::rotatingWall;
        case T::CrossWall: return &Graphics::crossWall;
        case T::BlockSide: return &Graphics::blockSide;
        case T::BlockCenter: return &Graphics::blockCenter;
        case T::BlockSideSpeed: return &Graphics::blockSideSpeed;
        case T::BlockCenterSpeed: return &Graphics::blockCenterSpeed;
        case T::TrackPieceCenter: return &Graphics::trackPieceCenter;
        case T::TrackPieceSide1: return &Graphics::trackPieceSide1;
        case T::TrackPieceSide2: return &Graphics::trackPieceSide2;
        case T::BlockSideWedge: return &Graphics::blockSideWedge;
        case T::BlockCenterWedge: return &Graphics::blockCenterWedge;
        case T::BlockDoubleWedge: return &Graphics::blockDoubleWedge;
        case T::SpiralTrack: return &Graphics::spiralTrack;
        case T::SpiralTrackSpeed: return &Graphics::spiralTrackSpeed;
        case T::RollingWall: return &Graphics::rollingWall;
        case T::MovingWall: return &Graphics::movingWall;
        case T::RampMidPipeBasic: return &Graphics::rampMidPipeBasic;
        case T::RampSidePipeBasic: return &Graphics::rampSidePipeBasic;
        case T::RampMidSidePipeBasic: return &Graphics::rampMidSidePipeBasic;
        case T::RampFullPipeBasic: return &Graphics::rampFullPipeBasic;
        case T::RampMidPipe: return &Graphics::rampMidPipe;
        case T::RampSidePipe: return &Graphics::rampSidePipe;
        case T::RampMidSidePipe: return &Graphics::rampMidSidePipe;
        case T::RampFullPipe: return &Graphics::rampFullPipe;
        case T::Unique: break;
    }
    return nullptr;
}

}  // namespace

korvel::Ref<PropSkin>* Environment::PropGraphics::Slot(Prop::PropType type) {
    const SkinSlot member = SlotMember(type);
    // A null member pointer must not be applied to an object, so it is turned into a null slot
    // first.
    return member ? &(this->*member) : nullptr;
}

const korvel::Ref<PropSkin>* Environment::PropGraphics::Slot(Prop::PropType type) const {
    const SkinSlot member = SlotMember(type);
    return member ? &(this->*member) : nullptr;
}

korvel::Ref<PropSkin> Environment::PropGraphics::GetByType(Prop::PropType type) const {
    const korvel::Ref<PropSkin>* own = Slot(type);
    // No slot at all gives an empty reference, while an empty slot goes on to the defaults.
    if (!own) return {};
    if (*own) return *own;
    const ResourceManager* resources = The::resources.Get();
    // When this set is itself the default one there is nothing further to fall back on.
    if (!resources || &resources->defaultPropGraphics == this) return {};
    // The dereference holds because whether a slot exists depends on the type alone, and this set
    // has just shown that it does.
    return *resources->defaultPropGraphics.Slot(type);
}

std::shared_ptr<const Environment::EnvironmentVariation> Environment::GetVariation(
    const std::shared_ptr<const Environment>& environment, int index) {
    if (!environment || environment->environmentVariations.empty()) return nullptr;
    const int count = static_cast<int>(environment->environmentVariations.size());
    // The second remainder brings negative indices into range: with 3 variations, -1 gives (-1 +
    // 3) % 3 = 2, and 4 gives 1.
    const int wrapped = ((index % count) + count) % count;
    // The pointer refers to the variation but shares the environment's reference count, so no copy
    // is made and the element lives as long as the pointer does. Adding or removing variations
    // meanwhile could still move the elements and leave it dangling.
    return {environment, &environment->environmentVariations[static_cast<std::size_t>(wrapped)]};
}

}  // namespace dashvale
