#pragma once

#include <initializer_list>
#include <vector>

#include "content/world/PropSkins.h"
#include "korvel/render/Mesh.h"

namespace dashvale::world {

/// The prop types common enough to be dressed by every environment in its own look.
inline constexpr std::initializer_list<Prop::PropType> kThemedProps = {Prop::PropType::Box,
                                                                       Prop::PropType::Barrel,
                                                                       Prop::PropType::RoadBlocker,
                                                                       Prop::PropType::Pole,
                                                                       Prop::PropType::Cone,
                                                                       Prop::PropType::BlockSide,
                                                                       Prop::PropType::BlockCenter,
                                                                       Prop::PropType::BlockSideWedge,
                                                                       Prop::PropType::BlockCenterWedge,
                                                                       Prop::PropType::BlockDoubleWedge,
                                                                       Prop::PropType::RotatingWall,
                                                                       Prop::PropType::CrossWall,
                                                                       Prop::PropType::RollingWall,
                                                                       Prop::PropType::MovingWall};

/// The meshes of one environment: its island variants, its landmarks with their floating rocks (cloud lands
/// only), and its own prop skins'.
struct EnvironmentMeshes {
    std::vector<korvel::MeshPtr> islands;
    std::vector<korvel::MeshPtr> landmarks;
    std::vector<std::vector<korvel::MeshPtr>> debrisRocks;  ///< per landmark; empty lists where none float
    PropMeshSet props;
};

/// Every mesh the world catalogue dresses its templates with, made once per process from the recipes alone
/// (no engine, no random numbers), so the start-up warm-up makes them on its own thread while the loading
/// screen shows and the catalogue, built with the game scene, only places them.
class WorldMeshes {
public:
    static const WorldMeshes& Shared();

    PropMeshSet defaultProps;                   ///< in the default look, as the catalogue's fallbacks
    std::vector<EnvironmentMeshes> environments;  ///< one per recipe, in the recipes' order
    std::vector<EnvironmentMeshes> bonusEnvironments;

private:
    WorldMeshes();
};

}  // namespace dashvale::world
