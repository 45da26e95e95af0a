/*
 * Makes the meshes of every recipe up front, without needing an engine. The constructor runs
 * `MeshesOf` over the normal and then the bonus recipes, and `Shared` hands out the single result.
 */
#include "content/world/WorldMeshes.h"

#include "content/world/Decorations.h"
#include "content/world/EnvironmentRecipes.h"
#include "content/world/Scenery.h"

namespace dashvale::world {
namespace {

EnvironmentMeshes MeshesOf(const EnvironmentRecipe& recipe) {
    EnvironmentMeshes meshes;
    for (int i = 0; i < Decorations::VARIANTS; ++i) meshes.islands.push_back(Decorations::Island(recipe.land, i));
    for (int i = 0; i < Scenery::VARIANTS; ++i) {
        meshes.landmarks.push_back(Scenery::Landmark(recipe.land, i));
        // The list is added before the landscape test so that `debrisRocks` keeps one entry per
        // landmark; the catalogue indexes both with the same number.
        std::vector<korvel::MeshPtr>& rocks = meshes.debrisRocks.emplace_back();
        if (recipe.land.landscape != Landscape::Cloud) continue;
        for (int piece = 0; piece < Scenery::DEBRIS_PIECES; ++piece) {
            rocks.push_back(Scenery::DebrisRock(recipe.land, piece));
        }
    }
    meshes.props = PropSkins::SomeMeshes(kThemedProps, recipe.props);
    return meshes;
}

}  // namespace

const WorldMeshes& WorldMeshes::Shared() {
    // A function-local static is initialised once even with several threads asking; a caller
    // arriving meanwhile waits for the finished set.
    static const WorldMeshes meshes;
    return meshes;
}

WorldMeshes::WorldMeshes() : defaultProps(PropSkins::AllMeshes(DefaultPropLook())) {
    for (const EnvironmentRecipe& recipe : EnvironmentRecipes()) environments.push_back(MeshesOf(recipe));
    for (const EnvironmentRecipe& recipe : BonusEnvironmentRecipes()) bonusEnvironments.push_back(MeshesOf(recipe));
}

}  // namespace dashvale::world
