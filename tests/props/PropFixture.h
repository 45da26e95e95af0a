#pragma once

#include <gtest/gtest.h>

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/physics/Collision.h"
#include "korvel/render/MeshKit.h"
#include "korvel/render/MeshRenderer.h"
#include "props/DestructionEffect.h"
#include "props/Prop.h"
#include "props/PropSkin.h"
#include "save/Var.h"
#include "services/AudioPooledObject.h"
#include "services/ServicesFixture.h"

namespace dashvale::testing {

/// Props with a skin that has debris and a break sound, in a scene with the pool, the audio manager and a
/// game logic (kept from its first frame, which would open the menus), so breaks can be heard and counted.
class PropTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        gameLogic = engine.CreateGameObject("GameLogic")->AddComponent<GameLogic>();
        gameLogic->SetEnabled(false);
        breakSound = std::make_shared<AudioGroup>();
        breakSound->clipList.push_back(Clip(0.5f, "crash"));
        skinTemplate = MakeSkinTemplate();
    }

    void TearDown() override {
        The::gameLogic = nullptr;
        ServicesTest::TearDown();
    }

    PropSkin* MakeSkinTemplate() {
        korvel::GameObject* root = engine.CreateTemplate("BoxSkin");
        auto* skin = root->AddComponent<PropSkin>();
        skin->breakSound = breakSound;
        korvel::GameObject* mesh = engine.CreateGameObject("Mesh", root->transform());
        mesh->AddComponent<korvel::MeshRenderer>()->sharedMesh = korvel::MeshKit::Box(korvel::Vector3(1.0f));
        korvel::GameObject* debris = engine.CreateGameObject("Debris", root->transform());
        skin->breakEffect = debris->AddComponent<DestructionEffect>();
        debris->SetActive(false);
        return skin;
    }

    /// A prop in front of the camera, already wearing its skin.
    Prop* MakeProp(bool breakable = true) {
        korvel::GameObject* object = engine.CreateGameObject("Prop");
        auto* prop = object->AddComponent<Prop>();
        prop->type = Prop::PropType::Box;
        prop->breakable = breakable;
        prop->skin =
            engine.Instantiate(skinTemplate, korvel::Vector3(0.0f), korvel::math::Identity(), object->transform());
        return prop;
    }

    int SoundsPlaying() const { return ObjectPooling::AMOUNT_OF_PRECREATED_OBJECTS - Idle<AudioPooledObject>(); }

    GameLogic* gameLogic = nullptr;
    AudioGroupPtr breakSound;
    PropSkin* skinTemplate = nullptr;
};

}  // namespace dashvale::testing
