/*
 * Checks material properties by name and by id, the independence of copies, the shader globals and
 * the material a renderer makes for itself. The plain tests need no engine, while the last one
 * uses the RenderTest fixture to add boxes and clone an object. Shader globals are shared by the
 * whole process, so their test resets them before it reads and again when it ends.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace korvel::testing {
namespace {

TEST(Material, PropertiesHaveTheShaderDefaultsUntilSet) {
    Material m;
    struct Case {
        const char* name;
        float unset;
    };
    // An unset "_Unknown" reads 0 just as "_Grayscale" does, so the value alone cannot tell a
    // missing property from one whose default is 0; HasProperty can.
    for (const Case& c : {Case{"_Visibility", 1.0f}, Case{"_DistanceVisibility", 1.0f}, Case{"_Grayscale", 0.0f},
                          Case{"_Flash", 0.0f}, Case{"_CutOff", 1.0f}, Case{"_Unknown", 0.0f}}) {
        EXPECT_FLOAT_EQ(m.GetFloat(c.name), c.unset) << c.name;
    }
    EXPECT_TRUE(m.HasProperty("_Grayscale"));
    EXPECT_FALSE(m.HasProperty("_Unknown"));
    m.SetFloat(Shader::PropertyToID("_Unknown"), 3.0f);
    EXPECT_TRUE(m.HasProperty("_Unknown"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Unknown"), 3.0f);

    // A colour set by name must land in the matching field, so that code reading the field sees
    // it.
    m.SetColor("_Color", Color::red());
    EXPECT_EQ(m.color, Color::red());
    m.SetColor("_EmissionColor", Color::blue());
    EXPECT_EQ(m.emissionColor, Color::blue());
    EXPECT_EQ(Shader::PropertyToID("_Visibility"), ShaderIds::Visibility);
    EXPECT_EQ(Shader::PropertyName(ShaderIds::Visibility), "_Visibility");
}

TEST(Material, CopiesAreIndependent) {
    Material original("Original");
    original.SetFloat("_Grayscale", 1.0f);
    Material copy(original);
    copy.SetFloat("_Grayscale", 0.0f);
    copy.color = Color::green();
    EXPECT_FLOAT_EQ(original.GetFloat("_Grayscale"), 1.0f);
    EXPECT_EQ(original.color, Color::white());
    EXPECT_NE(copy.id(), original.id());
}

TEST(ShaderGlobals, ReadZeroUntilSetAndKeepTheirValue) {
    Shader::ResetGlobals();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FogEnd"), 0.0f);
    EXPECT_EQ(Shader::GetGlobalTexture("_SkyTexture"), nullptr);
    Shader::SetGlobalFloat("_FogEnd", 300.0f);
    auto sky = std::make_shared<Texture2D>(1, 4);
    Shader::SetGlobalTexture("_SkyTexture", sky);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(ShaderIds::FogEnd), 300.0f);
    EXPECT_EQ(Shader::GetGlobalTexture(ShaderIds::SkyTexture), sky);
    Shader::ResetGlobals();
}

TEST_F(RenderTest, RendererMaterialIsItsOwnCopyMadeOnce) {
    const MaterialPtr shared = Material::CreateLit(Color::red());
    MeshRenderer* a = AddBox(Vector3(0, 0, 5), shared);
    MeshRenderer* b = AddBox(Vector3(1, 0, 5), shared);
    const MaterialPtr own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);  // the same copy on the second call
    EXPECT_EQ(a->sharedMaterial, own);
    own->color = Color::blue();
    EXPECT_EQ(b->sharedMaterial->color, Color::red());

    // An instantiated copy starts out sharing, then makes a copy of its own.
    GameObject* clone = engine.Instantiate(a->gameObject());
    // The clone is made after a got its own copy, so it shares own, not shared. If cloning also
    // carried over the knowledge that a owns its material, material() would return own here and
    // tinting one object would tint both.
    auto* copied = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(copied->sharedMaterial, own);
    EXPECT_NE(copied->material(), own);
    EXPECT_FALSE(copied->isBatched());
}

}  // namespace
}  // namespace korvel::testing
