#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/Value.h"
#include "minigames/PhysicsShapeDefs.h"

// Reads the game's physics-shape property lists (the format below) into body
// definitions, all or nothing. The file may come from the writable folder,
// so every value is checked for its type before it is read: the engine's
// Value would otherwise turn "12" into 12 and any other text into 0.
//
//   metadata / format         integer, must be 1
//   bodies                    dictionary: name -> body
//   body: anchorpoint         point string "{x,y}" (relative, not scaled)
//         is_dynamic, affected_by_gravity, allows_rotation   booleans
//         linear_damping, angular_damping, velocity_limit,
//         angular_velocity_limit                             reals
//         fixtures            array of fixtures, in shape order
//   fixture: density, restitution, friction                  reals
//         tag, group, category_mask, collision_mask,
//         contact_test_mask                                  integers
//         fixture_type        "POLYGON" or "CIRCLE", exactly
//         polygons (POLYGON)  array of arrays of three or more point
//                             strings, not all on one line
//         circle (CIRCLE)     dictionary: radius (real above 0), position
//                             (point string)
//
// Every key listed for a body and a fixture must be there. Reals may be
// written as integers; every number must be finite. Points, centres and
// radii are divided by the scale factor (finite, above 0).
class PhysicsShapeFile {
public:
    using Definitions = std::vector<std::pair<std::string, engine::RefPtr<physics_shapes::BodyDef>>>;

    // The bodies of a parsed file in dictionary order; false with `error`
    // naming the offending key path (and `out` left empty) when anything is
    // wrong.
    static bool read(const engine::ValueMap& root, float scaleFactor, Definitions& out, std::string& error);

    // "{x,y}": two finite reals between braces, blanks allowed around them.
    static bool parsePoint(const std::string& text, engine::Vec2& point);
};
