/*
 * Checks that copying an object tree redirects its internal references into the copy, and that
 * references to destroyed objects read as null. SetUp builds a template with two Wiring
 * components, one on the top object and one on barrel; the top one's fields point at a child, at
 * the other Wiring and at an outside object. The InstantiateTest cases copy this tree and compare
 * where the copy's fields lead. The EngineTest cases below them hold Ref values across Destroy and
 * then step frames, because destruction is carried out by the engine's frame and not by the call
 * itself.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace korvel::testing {
namespace {

/// A component with every kind of reference a template holds.
class Wiring : public Component {
public:
    Ref<Transform> muzzle;           // a child inside the tree
    Ref<Wiring> sibling;             // a component on the same tree
    Ref<GameObject> outside;         // something that is not part of the tree
    std::vector<Ref<Transform>> nodes;
    int value = 0;
    int awakened = 0;

    void Awake() override { ++awakened; }
    // Every Ref field goes through the visitor, the vector included, and the base class is visited
    // first so that its own references are not left out. A new Ref field needs a call here as
    // well; value and awakened hold no references and stay out.
    void VisitReferences(ReferenceVisitor& visit) override {
        Component::VisitReferences(visit);
        visit(muzzle);
        visit(sibling);
        visit(outside);
        visit(nodes);
    }
};

class InstantiateTest : public EngineTest {
protected:
    void SetUp() override {
        world = engine.CreateGameObject("world");
        prefab = engine.CreateTemplate("turret");
        GameObject* barrel = engine.CreateGameObject("barrel", prefab->transform());
        GameObject* tip = engine.CreateGameObject("tip", barrel->transform());
        tip->transform()->SetLocalPosition(Vector3(0, 0, 2));
        root = prefab->AddComponent<Wiring>();
        other = barrel->AddComponent<Wiring>();
        root->muzzle = tip->transform();
        root->sibling = other;
        root->outside = world;
        root->nodes = {barrel->transform(), tip->transform()};
        root->value = 7;
    }

    GameObject* world = nullptr;
    GameObject* prefab = nullptr;
    Wiring* root = nullptr;
    Wiring* other = nullptr;
};

TEST_F(InstantiateTest, ReferencesInsideTheTemplatePointIntoTheCopy) {
    GameObject* copy = engine.Instantiate(prefab, Vector3(10, 0, 0), Quaternion(1, 0, 0, 0));
    auto* wiring = copy->GetComponent<Wiring>();
    ASSERT_NE(wiring, nullptr);
    ASSERT_NE(wiring, root);
    EXPECT_EQ(wiring->value, 7);

    Transform* tip = copy->transform()->Find("barrel/tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(wiring->muzzle.Get(), tip);
    EXPECT_EQ(wiring->sibling.Get(), copy->transform()->Find("barrel")->gameObject()->GetComponent<Wiring>());
    ASSERT_EQ(wiring->nodes.size(), 2u);
    EXPECT_EQ(wiring->nodes[1].Get(), tip);
    EXPECT_EQ(wiring->outside.Get(), world);  // outside references stay as they are
    // The copy is placed at x 10 without rotation, and tip sits 2 along z under an unmoved barrel,
    // so its world position is (10, 0, 2).
    EXPECT_FLOAT_EQ(tip->position().x, 10.0f);
    EXPECT_FLOAT_EQ(tip->position().z, 2.0f);

    EXPECT_EQ(root->muzzle.Get(), prefab->transform()->Find("barrel/tip"));  // the template is untouched
}

TEST_F(InstantiateTest, TemplatesNeverWakeButCopiesDo) {
    EXPECT_TRUE(prefab->isTemplate());
    EXPECT_FALSE(prefab->activeInHierarchy());
    GameObject* copy = engine.Instantiate(prefab);
    RunFrames(2);
    EXPECT_EQ(root->awakened, 0);
    // The counter is 0 in the template, so 1 in the copy means a single Awake of its own.
    EXPECT_EQ(copy->GetComponent<Wiring>()->awakened, 1);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(engine.FindObjectsOfType<Wiring>().size(), 2u);  // the copy's two, none of the template's
}

TEST_F(InstantiateTest, ComponentFormReturnsTheCopysCounterpart) {
    // The component passed in sits on barrel, below the template's top, so the copy starts at
    // barrel and the result is the new barrel's Wiring, placed under world.
    Wiring* copied = engine.Instantiate(other, world->transform());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, other);
    EXPECT_EQ(copied->gameObject()->transform()->parent(), world->transform());
    EXPECT_EQ(copied->gameObject()->name, "barrel");
}

TEST_F(InstantiateTest, CopyOfACopyKeepsItsOwnWiring) {
    GameObject* first = engine.Instantiate(prefab);
    GameObject* second = engine.Instantiate(first);
    EXPECT_EQ(second->GetComponent<Wiring>()->muzzle.Get(), second->transform()->Find("barrel/tip"));
}

TEST_F(InstantiateTest, TemplatesCanBeComposedFromOtherTemplates) {
    GameObject* battery = engine.CreateTemplate("battery");
    // The copy goes under a template, so it becomes part of that template and must not wake until
    // battery itself is instantiated.
    GameObject* copy = engine.Instantiate(prefab, battery->transform());
    EXPECT_TRUE(copy->isTemplate());
    EXPECT_EQ(copy->GetComponent<Wiring>()->awakened, 0);
    GameObject* placed = engine.Instantiate(battery);
    EXPECT_EQ(placed->GetComponentsInChildren<Wiring>().size(), 2u);
    EXPECT_EQ(placed->GetComponentInChildren<Wiring>()->awakened, 1);
}

TEST_F(EngineTest, ReferenceReadsNullOnceTheObjectIsDestroyed) {
    GameObject* object = engine.CreateGameObject("doomed");
    auto* component = object->AddComponent<Journal>();
    Ref<GameObject> objectRef = object;
    Ref<Journal> componentRef = component;
    Ref<Transform> transformRef = object->transform();

    engine.Destroy(object);
    EXPECT_TRUE(objectRef);  // destruction waits for the end of the frame
    RunFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(componentRef.Get(), nullptr);

    // A new object that reuses the slot is not mistaken for the old one.
    GameObject* successor = engine.CreateGameObject("successor");
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(Ref<GameObject>(successor).Get(), successor);
}

TEST_F(EngineTest, DestroyingAParentTakesItsChildrenAndCallsTheirHooks) {
    GameObject* parent = engine.CreateGameObject("parent");
    GameObject* child = engine.CreateGameObject("child", parent->transform());
    auto* journalled = child->AddComponent<Journal>(&journal, "c");
    Ref<Journal> ref = journalled;
    RunFrames(1);
    engine.Destroy(parent);
    RunFrames(1);
    EXPECT_FALSE(ref);
    // The last two entries are checked from the end because the frame before the destruction
    // recorded Start and update hooks of its own.
    EXPECT_EQ(journal[journal.size() - 2], "c.OnDisable");
    EXPECT_EQ(journal.back(), "c.OnDestroy");
}

TEST_F(EngineTest, DelayedDestructionWaitsForGameTime) {
    Ref<GameObject> ref = engine.CreateGameObject("later");
    engine.Destroy(ref.Get(), 0.5f);
    // At 60 frames a second this is 24 frames, or 0.4 s, short of the 0.5 s delay; the next 12
    // bring the total to 0.6 s and past it.
    RunSeconds(0.4);
    EXPECT_TRUE(ref);
    RunSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* object = engine.CreateGameObject("thing");
    Ref<Journal> ref = object->AddComponent<Journal>();
    engine.Destroy(ref.Get());
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Journal>(), nullptr);
    EXPECT_EQ(object->components().size(), 1u);
}

}  // namespace
}  // namespace korvel::testing
