/*
 * Checks how a world is dressed, without building a level: scenery on its spots, materials on
 * renderers, and skins and palettes on props. The fixture wires a catalogue, a disabled world, a
 * set of places and an environment with one blank variation. Tests fill that environment or the
 * catalogue's defaults with templates first, then call the dressing method directly and look at
 * the objects it made. No frames are run, so the order of calls is entirely the test's own.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "korvel/math/Random.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "props/Prop.h"
#include "props/PropSkin.h"
#include "world/BackgroundProps.h"
#include "world/World.h"

namespace dashvale {
namespace {

/// A world that is never started (so it builds no track), with the catalogue beside it: enough to dress
/// things the way the level build does.
class WorldDressingTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources = engine.CreateGameObject("Managers")->AddComponent<ResourceManager>();
        // Props fall back on the catalogue's default skins, so it has to be in place before a test
        // sets one up.
        The::resources = resources;
        world = engine.CreateGameObject("World")->AddComponent<World>();
        world->SetEnabled(false);
        places = engine.CreateGameObject("BackgroundProps")->AddComponent<BackgroundProps>();
        environment = std::make_shared<Environment>();
        // One blank variation is enough; tests fill it in through variation() after the world has
        // been given it.
        environment->environmentVariations.emplace_back();
        world->currentEnvironment = environment;
        world->currentVariation = Environment::GetVariation(environment, 0);
    }

    // These static pointers would otherwise go on pointing at objects of an engine that is gone
    // when the next test starts.
    void TearDown() override {
        The::resources = nullptr;
        The::world = nullptr;
        The::backgroundProps = nullptr;
        korvel::Time::timeScale = 1.0f;
    }

    // The reference points into a vector, so adding another variation while holding it could leave
    // it dangling.
    Environment::EnvironmentVariation& variation() { return environment->environmentVariations.front(); }

    // The renderer and the tag go on a child called name plus "Mesh", not on the root. Tests rely
    // on this: SkinName reads the child's name, and the shadow check needs the tag on the object
    // that has the renderer.
    korvel::GameObject* Template(const std::string& name, const std::string& tag = "Untagged") {
        korvel::GameObject* root = engine.CreateTemplate(name);
        korvel::GameObject* mesh = engine.CreateGameObject(name + "Mesh", root->transform());
        mesh->tag = tag;
        mesh->AddComponent<korvel::MeshRenderer>()->sharedMesh = korvel::MeshKit::Box(korvel::Vector3(1.0f));
        return root;
    }

    void AddPlaces(int count) {
        for (int i = 0; i < count; ++i) {
            korvel::GameObject* place = engine.CreateGameObject("Place" + std::to_string(i), places->transform());
            // Spots lie 100 apart, so Place3 is at x = 300 and scenery put on the wrong spot
            // cannot match by chance.
            place->transform()->SetPosition(korvel::Vector3(100.0f * static_cast<float>(i), 0.0f, 0.0f));
            places->envPropSpawnPoints.push_back(place->transform());
        }
    }

    korvel::Engine engine;
    ResourceManager* resources = nullptr;
    World* world = nullptr;
    BackgroundProps* places = nullptr;
    EnvironmentPtr environment;
};

struct SceneryCase {
    const char* name;
    int minCount;
    int maxCount;
    int places;
    int templates;
    // The count asked for, limited by the number of places, and zero when there are no templates.
    // Fewer templates than places is no limit: two templates must fill six spots by being used
    // again.
    int expected;
};

class BackgroundPropsTest : public WorldDressingTest, public ::testing::WithParamInterface<SceneryCase> {};

TEST_P(BackgroundPropsTest, PlacesTheVariationsSceneryOnTheSpots) {
    const SceneryCase& c = GetParam();
    AddPlaces(c.places);
    // The empty entry must not count as a place either: with two places the list has three
    // entries, and still two pieces of scenery are expected.
    places->envPropSpawnPoints.insert(places->envPropSpawnPoints.begin(), nullptr);  // a lost place is skipped
    for (int i = 0; i < c.templates; ++i)
        variation().backgroundProps.push_back(Template("Landmark" + std::to_string(i)));
    variation().minBackgroundPropCount = c.minCount;
    variation().maxBackgroundPropCount = c.maxCount;
    // Minimum and maximum are equal in the cases below, which fixes the count; the seed makes the
    // remaining random picks repeatable.
    korvel::Random::InitState(1);
    world->CreateBackgroundProps();
    EXPECT_EQ(static_cast<int>(world->backgroundProps.size()), c.expected);
    for (const auto& scenery : world->backgroundProps) {
        ASSERT_TRUE(scenery);
        // Scenery becomes a child of its place and must sit exactly on it, with no offset carried
        // over from the template.
        EXPECT_EQ(scenery->transform()->position(), scenery->transform()->parent()->position());
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, BackgroundPropsTest,
                         ::testing::Values(SceneryCase{"ExactlyThree", 3, 3, 5, 2, 3},
                                           SceneryCase{"OnlyTwoPlaces", 3, 3, 2, 2, 2},
                                           SceneryCase{"NoScenery", 3, 3, 5, 0, 0},
                                           SceneryCase{"MoreThanTemplatesRefills", 6, 6, 8, 2, 6}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WorldDressingTest, ShadowsKeepTheirMaterial) {
    korvel::GameObject* object = engine.Instantiate(Template("Thing"));
    korvel::GameObject* shadow = engine.Instantiate(Template("Shadow", World::SHADOW_TAG));
    // Both renderers start with the same material, so the tag on the second is what has to make
    // the difference.
    auto original = korvel::Material::CreateLit(korvel::Color::white());
    for (auto* renderer : {object->GetComponentInChildren<korvel::MeshRenderer>(),
                           shadow->GetComponentInChildren<korvel::MeshRenderer>()}) {
        renderer->sharedMaterial = original;
    }
    auto palette = korvel::Material::CreateLit(korvel::Color::red());
    std::vector<korvel::Renderer*> renderers{object->GetComponentInChildren<korvel::Renderer>(),
                                             shadow->GetComponentInChildren<korvel::Renderer>()};
    World::ChangeMaterialInRendererList(renderers, palette);
    EXPECT_EQ(renderers[0]->sharedMaterial, palette);
    EXPECT_EQ(renderers[1]->sharedMaterial, original);
}

/// Props wearing the skins of the environment, falling back to the catalogue's.
class PropSkinChoiceTest : public WorldDressingTest {
protected:
    // PropSkin sits on the root while the mesh is on the child, so a skin's renderers are found by
    // searching its children.
    PropSkin* SkinTemplate(const std::string& name, bool shadowChild = false) {
        korvel::GameObject* root = Template(name, shadowChild ? World::SHADOW_TAG : "Untagged");
        return root->AddComponent<PropSkin>();
    }
    // With ownRenderer the prop has a mesh renderer on its own object, which SetupSkin is expected
    // to switch off.
    Prop* PropOf(Prop::PropType type, bool ownRenderer = true) {
        korvel::GameObject* object = engine.CreateGameObject("Prop");
        if (ownRenderer) object->AddComponent<korvel::MeshRenderer>();
        auto* prop = object->AddComponent<Prop>();
        prop->type = type;
        return prop;
    }
    // Identifies the template a skin came from by its first child: a skin made from "DefaultCone"
    // reads "DefaultConeMesh". A prop without a skin gives "none".
    static std::string SkinName(const Prop& prop) {
        return prop.skin ? prop.skin->transform()->GetChild(0)->gameObject()->name : "none";
    }
};

// The three props cover the three outcomes: box has both skins and takes the environment's, cone
// has just a default, and barrel has neither.
TEST_F(PropSkinChoiceTest, TheEnvironmentsSkinFirstThenTheDefault) {
    environment->props.box = SkinTemplate("EnvironmentBox");
    resources->defaultPropGraphics.box = SkinTemplate("DefaultBox");
    resources->defaultPropGraphics.cone = SkinTemplate("DefaultCone");
    Prop* box = PropOf(Prop::PropType::Box);
    Prop* cone = PropOf(Prop::PropType::Cone);
    Prop* barrel = PropOf(Prop::PropType::Barrel);
    for (Prop* prop : {box, cone, barrel}) prop->SetupSkin();
    EXPECT_EQ(SkinName(*box), "EnvironmentBoxMesh");
    EXPECT_EQ(SkinName(*cone), "DefaultConeMesh");
    EXPECT_EQ(SkinName(*barrel), "none");
    EXPECT_EQ(box->skin->transform()->localScale(), korvel::Vector3(1.0f));
    // The prop's own renderer goes off even when no skin was found to replace it.
    EXPECT_FALSE(barrel->GetComponent<korvel::MeshRenderer>()->enabled());
}

TEST_F(PropSkinChoiceTest, AUniquePropGetsNoSkinButLosesItsOwnRendererAllTheSame) {
    resources->defaultPropGraphics.box = SkinTemplate("DefaultBox");
    Prop* unique = PropOf(Prop::PropType::Unique);
    unique->SetupSkin();
    EXPECT_FALSE(unique->skin);
    EXPECT_FALSE(unique->GetComponent<korvel::MeshRenderer>()->enabled());
}

TEST_F(PropSkinChoiceTest, ASecondSetupKeepsTheFirstSkin) {
    environment->props.box = SkinTemplate("EnvironmentBox");
    Prop* box = PropOf(Prop::PropType::Box, false);
    box->SetupSkin();
    PropSkin* first = box->skin.Get();
    box->SetupSkin();
    // Compares pointers, so replacing the skin with a new copy of the same template would fail.
    EXPECT_EQ(box->skin.Get(), first);
}

TEST_F(PropSkinChoiceTest, ThePaletteReachesInactivePartsButNotShadows) {
    // The skin ends up with three renderers: the active mesh from Template, an inactive one and
    // one tagged as a shadow. They are added to the template before SetupSkin so that the prop's
    // skin has them too.
    PropSkin* skinTemplate = SkinTemplate("EnvironmentBox");
    korvel::GameObject* hidden = engine.CreateGameObject("Hidden", skinTemplate->transform());
    hidden->AddComponent<korvel::MeshRenderer>();
    hidden->SetActive(false);
    korvel::GameObject* shadow = engine.CreateGameObject("Shadow", skinTemplate->transform());
    shadow->tag = Prop::SHADOW_TAG;
    shadow->AddComponent<korvel::MeshRenderer>();
    environment->props.box = skinTemplate;
    Prop* box = PropOf(Prop::PropType::Box, false);
    box->SetupSkin();
    // Made after the skin was set up, so a renderer can hold this material through SetupPalette
    // alone.
    auto palette = korvel::Material::CreateLit(korvel::Color::green());
    box->SetupPalette(palette);
    // Passing true includes inactive children; without it the hidden part would never be checked.
    for (auto* renderer : box->skin->GetComponentsInChildren<korvel::MeshRenderer>(true)) {
        // Tests both directions at once: a renderer must wear the palette if it is not a shadow,
        // and must not if it is.
        EXPECT_EQ(renderer->sharedMaterial == palette, !renderer->gameObject()->CompareTag(Prop::SHADOW_TAG))
            << renderer->gameObject()->name;
    }
}

}  // namespace
}  // namespace dashvale
