/*
 * Keeps physics-body definitions by name and builds engine bodies from them. Loading reads a whole
 * file into a local map before it touches the cache, then replaces entries one by one. Building
 * looks a definition up, makes a body with its properties and adds shapes fixture by fixture.
 * Removal by drop or removeAllShapes empties each definition before letting go of it.
 */
#include "minigames/PhysicsShapeCache.h"

#include "base/Log.h"
#include "core/director/Director.h"
#include "core/scene/Sprite.h"
#include "minigames/PhysicsShapeFile.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsShapeCircle.h"
#include "physics/PhysicsShapePolygon.h"
#include "platform/FileUtils.h"

using namespace engine;

namespace {

bool readFile(const std::string& plist, float scaleFactor, PhysicsShapeFile::Definitions& out) {
    const ValueMap root = FileUtils::getInstance()->getValueMapFromFile(plist);
    std::string error;
    if (PhysicsShapeFile::read(root, scaleFactor, out, error)) return true;
    log("PhysicsShapeCache: %s not loaded: %s", plist.c_str(), error.c_str());
    return false;
}

}  // namespace

PhysicsShapeCache* PhysicsShapeCache::getInstance() {
    // Built on the first call and destroyed at process exit, when the destructor empties the
    // cache.
    static PhysicsShapeCache instance;
    return &instance;
}

PhysicsShapeCache::~PhysicsShapeCache() { removeAllShapes(); }

bool PhysicsShapeCache::addShapesWithFile(const std::string& plist) {
    return addShapesWithFile(plist, Director::getInstance()->getContentScaleFactor());
}

bool PhysicsShapeCache::addShapesWithFile(const std::string& plist, float scaleFactor) {
    PhysicsShapeFile::Definitions read;
    if (!readFile(plist, scaleFactor, read)) return false;
    for (auto& entry : read) {
        // Dropping the old entry also empties it, so a BodyDef pointer obtained before a reload
        // must not be used after it.
        drop(entry.first);
        body_defs_[entry.first] = entry.second;
    }
    return true;
}

PhysicsShapeCache::BodyDef* PhysicsShapeCache::find(const std::string& name) const {
    auto it = body_defs_.find(name);
    return it == body_defs_.end() ? nullptr : it->second.get();
}

PhysicsShapeCache::BodyDef* PhysicsShapeCache::getBodyDef(const std::string& name) const {
    // The full name wins over the cut one, and just one ending is cut: "a.b.png" tries itself,
    // then "a.b", but not "a".
    if (BodyDef* def = find(name)) return def;
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? nullptr : find(name.substr(0, dot));
}

PhysicsBody* PhysicsShapeCache::createBodyWithName(const std::string& name) const {
    const BodyDef* def = getBodyDef(name);
    if (!def) return nullptr;
    PhysicsBody* body = PhysicsBody::create();
    setBodyProperties(body, def);
    for (const FixtureData* fixture : def->fixtures) {
        // One material serves the whole fixture, so its polygons share density, restitution and
        // friction.
        const PhysicsMaterial material(fixture->density, fixture->restitution, fixture->friction);
        if (fixture->fixtureType == FixtureType::CIRCLE) {
            PhysicsShape* shape = PhysicsShapeCircle::create(fixture->radius, material, fixture->center);
            setShapeProperties(shape, fixture);
            body->addShape(shape, true);
            continue;
        }
        // A polygon fixture becomes one shape per polygon, each with the fixture's masks, group
        // and tag; a fixture with 3 polygons adds 3 shapes.
        for (const Polygon* polygon : fixture->polygons) {
            PhysicsShape* shape = PhysicsShapePolygon::create(polygon->vertices.data(), polygon->numVertices,
                                                              material, fixture->center, 0);
            setShapeProperties(shape, fixture);
            body->addShape(shape, true);
        }
    }
    return body;
}

void PhysicsShapeCache::setBodyProperties(PhysicsBody* body, const BodyDef* def) {
    if (!body || !def) return;
    body->setGravityEnable(def->affectedByGravity);
    body->setDynamic(def->isDynamic);
    body->setRotationEnable(def->allowsRotation);
    body->setLinearDamping(def->linearDamping);
    body->setAngularDamping(def->angularDamping);
    body->setVelocityLimit(def->velocityLimit);
    body->setAngularVelocityLimit(def->angularVelocityLimit);
}

void PhysicsShapeCache::setShapeProperties(PhysicsShape* shape, const FixtureData* fixture) {
    if (!shape || !fixture) return;
    shape->setGroup(fixture->group);
    shape->setCategoryBitmask(fixture->categoryMask);
    shape->setCollisionBitmask(fixture->collisionMask);
    shape->setContactTestBitmask(fixture->contactTestMask);
    shape->setTag(fixture->tag);
}

bool PhysicsShapeCache::setBodyOnSprite(const std::string& name, Sprite* sprite) const {
    if (!sprite) return false;
    const BodyDef* def = getBodyDef(name);
    PhysicsBody* body = createBodyWithName(name);
    // Both results are checked before the sprite is touched, so an unknown name leaves its body
    // and anchor point as they were.
    if (!def || !body) return false;
    PhysicsBody::setOnNode(sprite, body);
    sprite->setAnchorPoint(def->anchorPoint);
    return true;
}

void PhysicsShapeCache::safeDeleteBodyDef(BodyDef* def) {
    if (!def) return;
    for (FixtureData* fixture : def->fixtures) {
        for (Polygon* polygon : fixture->polygons) {
            polygon->vertices.clear();
            // createBodyWithName passes the vertex data and this count side by side, so the two
            // must change together.
            polygon->numVertices = 0;
        }
        fixture->polygons.clear();
    }
    // The definition object itself stays, now without fixtures, so a repeated call finds nothing
    // to do.
    def->fixtures.clear();
}

void PhysicsShapeCache::drop(const std::string& name) {
    auto it = body_defs_.find(name);
    if (it == body_defs_.end()) return;
    safeDeleteBodyDef(it->second.get());
    body_defs_.erase(it);
}

bool PhysicsShapeCache::removeShapesWithFile(const std::string& plist) {
    // Read again just to learn the names; the definitions in it are discarded. A name goes even if
    // another file stored it last.
    PhysicsShapeFile::Definitions read;
    if (!readFile(plist, Director::getInstance()->getContentScaleFactor(), read)) return false;
    for (const auto& entry : read) drop(entry.first);
    return true;
}

bool PhysicsShapeCache::removeAllShapes() {
    // Emptied before the map lets go, so a definition still referenced elsewhere ends up without
    // fixtures too.
    for (auto& entry : body_defs_) safeDeleteBodyDef(entry.second.get());
    body_defs_.clear();
    return true;
}
