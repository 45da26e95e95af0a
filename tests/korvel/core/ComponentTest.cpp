/*
 * Checks when component hooks run, how activation passes down the object tree, and what component
 * lookups return. The hook tests attach Journal components that append "label.Hook" entries to the
 * fixture's shared journal, step the engine with RunFrames, then compare the recorded order
 * through HooksOf or the totals through Count. Hooks tied to creation and activation are recorded
 * during the call that causes them, while Start and the update hooks need a frame, so the
 * expectations depend on where each RunFrames call stands.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"

namespace korvel::testing {
namespace {

using Hooks = std::vector<std::string>;

class ComponentTest : public EngineTest {
protected:

    // Filters the shared journal down to one component and strips its tag, so "a.Start" becomes
    // "Start" for label "a". The dot belongs to the match: without it label "o1" would also pick
    // up entries from "o10".
    std::vector<std::string> HooksOf(const std::string& label) const {
        std::vector<std::string> out;
        for (const auto& entry : journal) {
            if (entry.rfind(label + ".", 0) == 0) out.push_back(entry.substr(label.size() + 1));
        }
        return out;
    }
};

TEST_F(ComponentTest, FirstFrameHookRunsOnceBeforeTheFirstUpdate) {
    GameObject* object = engine.CreateGameObject("thing");
    auto* journalled = object->AddComponent<Journal>(&journal, "a");
    EXPECT_EQ(HooksOf("a"), (Hooks{"Awake", "OnEnable"}));  // creation hooks run at once

    RunFrames(3, 0.01);  // shorter than a physics step, so the first frames have none
    const Hooks hooks = HooksOf("a");
    ASSERT_GE(hooks.size(), 4u);
    EXPECT_EQ(hooks[2], "Start");
    EXPECT_EQ(journalled->Count("Start"), 1);
    EXPECT_EQ(journalled->Count("Update"), 3);
    // Awake, OnEnable and Start fill indexes 0 to 2, so the first Update must sit at index 3; a
    // physics step in that frame would put FixedUpdate there instead.
    EXPECT_EQ(std::find(hooks.begin(), hooks.end(), "Update") - hooks.begin(), 3);
}

TEST_F(ComponentTest, StartComesBeforeTheFirstPhysicsStepToo) {
    engine.CreateGameObject("thing")->AddComponent<Journal>(&journal, "a");
    RunFrames(1, 0.05);  // two physics steps in the first frame
    EXPECT_EQ(HooksOf("a"), (Hooks{"Awake", "OnEnable", "Start", "FixedUpdate", "FixedUpdate", "Update",
                                   "LateUpdate"}));
}

TEST_F(ComponentTest, ComponentOnInactiveObjectWaitsForActivation) {
    GameObject* object = engine.CreateGameObject("thing");
    // Switched off before the component is added, so even Awake, which otherwise runs inside
    // AddComponent, is held back.
    object->SetActive(false);
    auto* journalled = object->AddComponent<Journal>(&journal, "a");
    RunFrames(2);
    EXPECT_TRUE(HooksOf("a").empty());

    object->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(journalled->Count("Awake"), 1);
    EXPECT_EQ(journalled->Count("Start"), 1);
    EXPECT_EQ(journalled->Count("Update"), 1);
}

TEST_F(ComponentTest, DisabledComponentIsAwakeButNotStartedUntilEnabled) {
    GameObject* object = engine.CreateGameObject("thing");
    auto* journalled = object->AddComponent<Journal>(&journal, "a");
    journalled->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(HooksOf("a"), (Hooks{"Awake", "OnEnable", "OnDisable"}));

    journalled->SetEnabled(true);
    RunFrames(1, 0.001);  // too short for a physics step
    EXPECT_EQ(HooksOf("a"), (Hooks{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(ComponentTest, DeactivatingAParentDisablesTheWholeSubtree) {
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* child = engine.CreateGameObject("child", parent->transform());
    GameObject* grandchild = engine.CreateGameObject("grandchild", child->transform());
    auto* c = child->AddComponent<Journal>(&journal, "c");
    auto* g = grandchild->AddComponent<Journal>(&journal, "g");
    RunFrames(1);

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own flag and stays true; activeInHierarchy is the one that takes
    // the parent into account.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(g->isActiveAndEnabled());
    EXPECT_EQ(c->Count("OnDisable"), 1);
    EXPECT_EQ(g->Count("OnDisable"), 1);
    const int updatesBefore = g->Count("Update");
    RunFrames(3);
    EXPECT_EQ(g->Count("Update"), updatesBefore);

    parent->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(g->Count("OnEnable"), 2);
    EXPECT_EQ(g->Count("Awake"), 1);  // creation and first-frame hooks never repeat
    EXPECT_EQ(g->Count("Start"), 1);
    EXPECT_EQ(g->Count("Update"), updatesBefore + 1);
}

TEST_F(ComponentTest, ChildUnderAnInactiveParentStaysInactive) {
    GameObject* parent = engine.CreateGameObject("parent");
    parent->SetActive(false);
    GameObject* child = engine.CreateGameObject("child", parent->transform());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // Detaching removes the inactive ancestor, and the child's own flag was true all along, so it
    // becomes active without a SetActive call.
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}

/// Turns itself off in its first update; the engine must not trip over the list it is walking.
class SwitchesItselfOff : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        gameObject()->SetActive(false);
    }
};

TEST_F(ComponentTest, ChangingActivationDuringAPassKeepsEveryoneElseUpdating) {
    std::vector<Journal*> others;
    std::vector<SwitchesItselfOff*> quitters;
    // Quitters and others alternate, so if a removal during the walk made the engine skip the next
    // entry, one of the Journal components would miss an update and fall short of 3.
    for (int i = 0; i < 5; ++i) {
        quitters.push_back(engine.CreateGameObject("quitter")->AddComponent<SwitchesItselfOff>());
        others.push_back(engine.CreateGameObject("other")->AddComponent<Journal>(&journal, "o" + std::to_string(i)));
    }
    RunFrames(3);
    for (auto* quitter : quitters) EXPECT_EQ(quitter->updates, 1);
    for (auto* other : others) EXPECT_EQ(other->Count("Update"), 3);
}

TEST_F(ComponentTest, GetComponentLookupsRespectActivation) {
    GameObject* root = engine.CreateGameObject("root");
    GameObject* hidden = engine.CreateGameObject("hidden", root->transform());
    // Built with the default constructor, this Journal has a null journal pointer: its hooks
    // record nothing, and Count must not be called on it because it dereferences that pointer.
    auto* deep = engine.CreateGameObject("deep", hidden->transform())->AddComponent<Journal>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Journal>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Journal>(true), deep);
    EXPECT_EQ(root->GetComponentsInChildren<Journal>(true).size(), 1u);
    EXPECT_EQ(deep->GetComponentInParent<Transform>(), deep->transform());
    EXPECT_EQ(deep->transform()->root(), root->transform());
    EXPECT_EQ(root->transform()->Find("hidden/deep"), deep->transform());
}

// Part and Gear can be derived from, so a lookup for Part has to accept a Gear or a Seal; a lookup
// for Seal or Cap, both final, can match nothing but that very type.
struct Part : Component {};
struct Gear : Part {};
struct Seal final : Part {
    int size = 0;
};
struct Cap final : Component {};

// Final types are found by their exact type, everything else by a cast: both must find the first live match,
// skip other final types, see through const, and work on copies made from templates.
TEST_F(ComponentTest, GetComponentFindsFinalAndOpenTypesAlike) {
    GameObject* object = engine.CreateGameObject("thing");
    object->AddComponent<Cap>();
    auto* gear = object->AddComponent<Gear>();
    auto* first = object->AddComponent<Seal>();
    auto* second = object->AddComponent<Seal>();
    second->size = 2;

    // Gear was added before the two Seals and is also a Part, so it is the first match, while the
    // Cap in front of it is not a Part.
    EXPECT_EQ(object->GetComponent<Part>(), gear);
    EXPECT_EQ(object->GetComponent<Seal>(), first);
    EXPECT_EQ(object->GetComponent<const Seal>(), first);
    EXPECT_EQ(engine.CreateGameObject("bare")->GetComponent<Seal>(), nullptr);

    engine.Destroy(first);
    RunFrames(1, 0.01);
    EXPECT_EQ(object->GetComponent<Seal>(), second);

    GameObject* model = engine.CreateTemplate("model");
    model->AddComponent<Seal>()->size = 7;
    GameObject* copy = engine.Instantiate(model);
    ASSERT_NE(copy->GetComponent<Seal>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Seal>()->size, 7);
    EXPECT_EQ(copy->GetComponent<Cap>(), nullptr);
}

}  // namespace
}  // namespace korvel::testing
