/*
 * Gives the physics tests a recorder component and a fixture that holds an engine with a physics
 * world. Tests make shapes with Box and Ball, turn them into bodies with AddBody and advance time
 * with Simulate; a shape that skips AddBody has no Rigidbody. The returned pointers are borrowed,
 * since the objects are created and destroyed through the engine.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "korvel/physics/BoxCollider.h"
#include "korvel/physics/Collision.h"
#include "korvel/physics/PhysicsWorld.h"
#include "korvel/physics/Rigidbody.h"
#include "korvel/physics/SphereCollider.h"

namespace korvel::testing {

/// Remembers the contact and trigger hooks its object receives.
class ContactProbe : public Component {
public:
    // Keeps names and values instead of pointers, so an entry can still be read after the other
    // object is destroyed.
    struct Contact {
        std::string other;
        bool otherHasBody = false;
        Vector3 relativeVelocity{0.0f};
        Vector3 impulse{0.0f};
        Vector3 firstNormal{0.0f};
        int points = 0;
    };

    void OnCollisionEnter(const Collision& collision) override {
        contacts.push_back(Contact{collision.gameObject()->name, collision.rigidbody != nullptr,
                                   collision.relativeVelocity, collision.impulse,
                                   collision.contactCount() > 0 ? collision.GetContact(0).normal : Vector3(0.0f),
                                   collision.contactCount()});
    }
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject()->name); }
    void OnTriggerExit(Collider& other) override { exited.push_back(other.gameObject()->name); }

    std::vector<Contact> contacts;
    std::vector<std::string> entered;
    std::vector<std::string> exited;
};

/// A fresh engine with a physics world, stepped one physics step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    void Simulate(float seconds) {
        // Rounds to the nearest step, so a quotient such as 0.1 / 0.02 landing just under 5 does
        // not lose one. Less than half a step runs nothing.
        const int steps = static_cast<int>(seconds / Time::fixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i) engine.Frame(Time::fixedDeltaTime);
    }

    // The position is the box's centre and the size its full edge lengths: height 1 at y = 0 puts
    // the top at 0.5.
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0,
                    bool trigger = false) {
        GameObject* object = engine.CreateGameObject(name);
        object->layer = layer;
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return object;
    }

    GameObject* Ball(const std::string& name, const Vector3& position, float radius, int layer = 0) {
        GameObject* object = engine.CreateGameObject(name);
        object->layer = layer;
        object->transform()->SetPosition(position);
        object->AddComponent<SphereCollider>()->SetRadius(radius);
        return object;
    }

    static Rigidbody* AddBody(GameObject* object, float mass = 1.0f, bool kinematic = false) {
        auto* body = object->AddComponent<Rigidbody>();
        body->SetMass(mass);
        body->SetKinematic(kinematic);
        return body;
    }

    // Members are destroyed in reverse order, so standing above the world keeps the engine alive
    // until the world is gone.
    Engine engine;
    PhysicsWorld physics{engine};  // after the engine: it must go first
};

}  // namespace korvel::testing
