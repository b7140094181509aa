#pragma once
// What a rigid body's contact tells the objects on both sides when it begins (ICollisionListener): the collider of
// the object told and the one it touched, the touched one's rigid body (null for a static collider), a point of the
// contact, the unit normal pointing from the touched shape toward the told one, and how deep they met before the
// contact pushed them apart. The colliders are borrowed for the call. Main thread only.

#include "engine/Vector3.h"

namespace Ruvadi::Engine
{

class Collider;
class Rigidbody;

struct Collision
{
    Collider* Own = nullptr;
    Collider* Other = nullptr;
    Rigidbody* OtherBody = nullptr;
    Vector3 Point;
    Vector3 Normal;
    float Depth = 0.0f;
};

} // namespace Ruvadi::Engine
