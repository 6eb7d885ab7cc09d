/*
 * Gives the physics suites a running scene and the helpers to drive it. Tests attach bodies with
 * nodeWith, advance time with frames, and read what happened from contacts; setting onBegin lets
 * them decide a contact or act inside the callback. TearDown resets the director, so the next test
 * starts over.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "physics/EventListenerPhysicsContact.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsScene.h"
#include "physics/PhysicsShape.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/scene/Layer.h"
#include "core/scene/Node.h"

namespace engine {

// A physics scene on stage with a main layer, frames of 0.02 s, and a contact
// listener on the layer that records every contact-begin it hears.
class PhysicsFixture : public ::testing::Test {
protected:
    // Raw pointers that keep nothing alive: follow them only while the objects are known to exist.
    struct Seen {
        Node* nodeA;
        Node* nodeB;
        PhysicsShape* shapeA;
        PhysicsShape* shapeB;
    };

    void SetUp() override {
        director()->setAnimationInterval(0.02);
        scene = PhysicsScene::create();
        layer = Layer::create();
        scene->addChild(layer);
        director()->runWithScene(scene);
        director()->mainLoop();
        // Much stronger than the default of -98, so falls finish within a few dozen frames.
        world()->setGravity(Vec2(0, -1000));

        listener = EventListenerPhysicsContact::create();
        listener->onContactBegin = [this](PhysicsContact& contact) {
            // Recorded before onBegin runs, so refused contacts are counted too.
            contacts.push_back({contact.getNodeA(), contact.getNodeB(), contact.getShapeA(), contact.getShapeB()});
            return onBegin ? onBegin(contact) : true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }
    PhysicsWorld* world() const { return scene->getPhysicsWorld(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop();
    }

    // A node at a position on the layer carrying a body.
    Node* nodeWith(PhysicsBody* body, const Vec2& position, Node* parent = nullptr) {
        Node* node = Node::create();
        node->setPosition(position);
        // Position and body are set before the node joins its parent; the body enters the world at
        // the next step.
        PhysicsBody::setOnNode(node, body);
        (parent ? parent : layer)->addChild(node);
        return node;
    }

    PhysicsScene* scene = nullptr;
    Layer* layer = nullptr;
    EventListenerPhysicsContact* listener = nullptr;
    std::function<bool(PhysicsContact&)> onBegin;
    std::vector<Seen> contacts;
};

}  // namespace engine
