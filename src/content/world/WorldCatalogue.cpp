/*
 * Turns the environment recipes and the shared meshes into template objects, materials and skins
 * inside one engine. `Builder` does the work under a single template root: islands and landmarks
 * are made once per environment, then its variations refer to them and add their own sky, fog and
 * materials. `For` keeps the latest catalogue and rebuilds it when its template tree no longer
 * belongs to the engine asked about. `AddTo` hands the result to the `ResourceManager`, which has
 * to happen before a scene uses these assets.
 */
#include "content/world/WorldCatalogue.h"

#include <optional>
#include <string>

#include "catalogue/ResourceManager.h"
#include "content/world/Decorations.h"
#include "content/world/EnvironmentRecipes.h"
#include "content/world/PropSkins.h"
#include "content/world/Scenery.h"
#include "content/world/WorldMeshes.h"
#include "korvel/core/Engine.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/TextureKit.h"
#include "world/EnvironmentProp.h"
#include "world/StageDebrisClusterAnimator.h"

namespace dashvale::world {

namespace {

using Shape = TrackPiece::TrackShapeType;

// Each variation gets one track skin entry per shape listed here, so a new track shape needs
// adding to this list to be given the track material.
constexpr Shape kShapes[] = {Shape::Start,         Shape::Finish,    Shape::Flat,      Shape::Pipe,
                             Shape::WidePipe,      Shape::DownhillS, Shape::DownhillM, Shape::DownhillL,
                             Shape::TurnRight,     Shape::TurnLeft,  Shape::Spiral,    Shape::DownhillStart,
                             Shape::DownhillFinish};

/// Beside the pipe (floor half-width 6.8 plus wall radius 16) at about the height of its rims (32), so the
/// islands' trees show over the walls.
const korvel::Vector3 kDecorationOffset(40.0f, 30.0f, 0.0f);

/// Added to every track material's glow; a cool tint, as the walls reflect the sky.
constexpr korvel::Color kTrackLift(0.07f, 0.09f, 0.12f, 1.0f);

// Used for a single `Build` and then dropped; the template tree stays behind in the engine, and
// the catalogue refers to it.
class Builder {
public:
    explicit Builder(korvel::Engine& engine)
        : engine_(engine),
          root_(*engine.CreateTemplate("World Templates")),
          vertexColours_(korvel::Material::CreateLit(korvel::Color::white(), "World-VertexColour")),
          skins_(engine, root_, vertexColours_) {}

    // Recipes and meshes are matched by index alone. This holds because `WorldMeshes` walks the
    // same two recipe lists in the same order; filtering or reordering on one side would dress
    // environments in another's meshes.
    WorldCatalogue Build() {
        const WorldMeshes& meshes = WorldMeshes::Shared();
        WorldCatalogue catalogue;
        // `For` later reads this reference to tell whether the tree still exists and which engine
        // it lives in.
        catalogue.templates = &root_;
        catalogue.defaultPropGraphics = skins_.MakeAll(DefaultPropLook(), &meshes.defaultProps);
        const std::span<const EnvironmentRecipe> recipes = EnvironmentRecipes();
        for (std::size_t i = 0; i < recipes.size(); ++i) {
            catalogue.environments.push_back(Make(recipes[i], meshes.environments[i]));
        }
        const std::span<const EnvironmentRecipe> bonus = BonusEnvironmentRecipes();
        for (std::size_t i = 0; i < bonus.size(); ++i) {
            catalogue.bonusEnvironments.push_back(Make(bonus[i], meshes.bonusEnvironments[i]));
        }
        return catalogue;
    }

private:
    // One material serves all these objects, as the colours are in the mesh vertices. Being static
    // lets them join the static batches, so anything that moves needs its own renderer set up
    // without the flag.
    korvel::GameObject* StaticMesh(const std::string& name, korvel::MeshPtr mesh) {
        korvel::GameObject* object = engine_.CreateGameObject(name, root_.transform());
        auto* renderer = object->AddComponent<korvel::MeshRenderer>();
        renderer->sharedMesh = std::move(mesh);
        renderer->sharedMaterial = vertexColours_;
        renderer->isStatic = true;
        return object;
    }

    /// Rocks drifting up and down around a landmark; they move, so they stay out of the static batches.
    void AddFloatingDebris(korvel::GameObject& landmark, const std::vector<korvel::MeshPtr>& rocks) {
        // The cluster is a child of the landmark, so the places from `DebrisPlace` count from the
        // landmark's base and follow it wherever it is put.
        korvel::GameObject* cluster = engine_.CreateGameObject("FloatingDebris", landmark.transform());
        auto* animator = cluster->AddComponent<StageDebrisClusterAnimator>();
        // Reads exactly DEBRIS_PIECES entries without checking the size. `MeshesOf` fills a list
        // with that many rocks or leaves it empty, and `Make` skips the empty ones.
        for (int i = 0; i < Scenery::DEBRIS_PIECES; ++i) {
            korvel::GameObject* piece = engine_.CreateGameObject("Rock" + std::to_string(i), cluster->transform());
            piece->transform()->SetLocalPosition(Scenery::DebrisPlace(i));
            auto* renderer = piece->AddComponent<korvel::MeshRenderer>();
            renderer->sharedMesh = rocks[static_cast<std::size_t>(i)];
            renderer->sharedMaterial = vertexColours_;
            animator->pieceTransforms.push_back(piece->transform());
        }
    }

    // Islands and landmarks are made before the variations because these only hold references to
    // them. A change to one of these templates therefore shows in every variation of the
    // environment that uses it.
    EnvironmentPtr Make(const EnvironmentRecipe& recipe, const EnvironmentMeshes& meshes) {
        auto environment = std::make_shared<Environment>();
        std::vector<korvel::Ref<EnvironmentProp>> islands;
        for (int i = 0; i < Decorations::VARIANTS; ++i) {
            korvel::GameObject* island = StaticMesh(std::string(recipe.name) + " Island " + std::to_string(i),
                                                    meshes.islands[static_cast<std::size_t>(i)]);
            islands.push_back(island->AddComponent<EnvironmentProp>());
        }
        std::vector<korvel::Ref<korvel::GameObject>> landmarks;
        for (int i = 0; i < Scenery::VARIANTS; ++i) {
            const auto at = static_cast<std::size_t>(i);
            korvel::GameObject* landmark =
                StaticMesh(std::string(recipe.name) + " Landmark " + std::to_string(i), meshes.landmarks[at]);
            if (!meshes.debrisRocks[at].empty()) AddFloatingDebris(*landmark, meshes.debrisRocks[at]);
            landmarks.push_back(landmark);
        }
        // The prop list and the look must be the ones `MeshesOf` passed to `SomeMeshes`, or the
        // ready-made meshes would not fit the skins asked for.
        environment->props = skins_.MakeSome(kThemedProps, recipe.props, &meshes.props);
        for (int v = 0; v < recipe.variationCount; ++v) {
            environment->environmentVariations.push_back(Variation(recipe.variations[v], islands, landmarks));
        }
        return environment;
    }

    // Makes a fresh sky texture, palette and track material per call, so variations can differ in
    // tint and glow while sharing the same templates.
    static Environment::EnvironmentVariation Variation(const VariationRecipe& recipe,
                                                       const std::vector<korvel::Ref<EnvironmentProp>>& islands,
                                                       const std::vector<korvel::Ref<korvel::GameObject>>& landmarks) {
        Environment::EnvironmentVariation variation;
        variation.Name = recipe.name;
        // Four sky colours at 0, 0.3, 0.62 and 1 of the gradient, with alpha 1 from end to end.
        variation.backgroundTexture = korvel::TextureKit::VerticalGradient(
            korvel::Gradient(
                {{recipe.sky[0], 0.0f}, {recipe.sky[1], 0.3f}, {recipe.sky[2], 0.62f}, {recipe.sky[3], 1.0f}},
                {{1.0f, 0.0f}, {1.0f, 1.0f}}),
            256);
        variation.fogStart = recipe.fogStart;
        variation.fogEnd = recipe.fogEnd;
        variation.palette = korvel::Material::CreateLit(recipe.tint, std::string("Palette-") + recipe.name);
        variation.palette->emissionColor = recipe.glow;
        // One material for all thirteen shapes of this variation, so changing it recolours the
        // whole track. Its glow is the recipe's plus kTrackLift per channel: a red of 0.10 becomes
        // 0.17. Alpha is set to 1 and not added up.
        const korvel::MaterialPtr track =
            korvel::Material::CreateLit(recipe.track, std::string("Track-") + recipe.name);
        // A little light of its own, so the upper walls that face away from the sun stay bright and readable.
        track->emissionColor = korvel::Color(recipe.glow.r + kTrackLift.r, recipe.glow.g + kTrackLift.g,
                                             recipe.glow.b + kTrackLift.b, 1.0f);
        for (Shape shape : kShapes) variation.trackGeometrySkin.push_back({shape, track, {}});
        // An index outside the islands made, such as -1, adds nothing. An index listed twice puts
        // the same island in the list twice.
        for (int island : recipe.islands) {
            if (island >= 0 && island < static_cast<int>(islands.size())) {
                variation.environmentProps.push_back(islands[static_cast<std::size_t>(island)]);
            }
        }
        variation.offsetFromStartPoint = kDecorationOffset;
        variation.backgroundProps = landmarks;
        variation.minBackgroundPropCount = recipe.minScenery;
        variation.maxBackgroundPropCount = recipe.maxScenery;
        variation.pawnInfoColor = recipe.pawnInfoColor;
        return variation;
    }

    // The order matters: members are initialised as declared, and `skins_` is constructed from
    // `root_` and `vertexColours_`, so it has to come after both.
    korvel::Engine& engine_;
    korvel::GameObject& root_;
    korvel::MaterialPtr vertexColours_;
    PropSkins skins_;
};

}  // namespace

WorldCatalogue WorldCatalogue::Build(korvel::Engine& engine) { return Builder(engine).Build(); }

// Holds one catalogue, not one per engine: asking for engine A, then B, then A again builds three
// times. The reference returned stays on the same storage, so after a rebuild it shows the new
// catalogue.
const WorldCatalogue& WorldCatalogue::For(korvel::Engine& engine) {
    static std::optional<WorldCatalogue> cached;
    // Templates die with their engine: a catalogue whose tree is gone (or lives in another engine) is rebuilt.
    const korvel::GameObject* tree = cached ? cached->templates.Get() : nullptr;
    // The null test comes first because the engine can only be asked of a living tree.
    if (!tree || &tree->engine() != &engine) cached = Build(engine);
    return *cached;
}

// Replaces what the manager held rather than adding to it. The lists are copied but the
// environments in them are shared with this catalogue.
void WorldCatalogue::AddTo(ResourceManager& resources) const {
    resources.environments = environments;
    resources.bonusEnvironments = bonusEnvironments;
    resources.defaultPropGraphics = defaultPropGraphics;
}

}  // namespace dashvale::world
