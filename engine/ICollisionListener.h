#pragma once
// A component told when a contact of a rigid body begins (docs/Physics.md): put on the body's object, or on the
// object of a static collider a body runs into. Called after the physics step that found the contact, once per pair
// of colliders until they part again. A listener that throws is reported and the others are still told. Main thread
// only.
//
//     class Crate final : public Engine::Component, public Engine::ICollisionListener
//     {
//         void OnCollisionEnter(const Engine::Collision& hit) override { Break(); }
//     };

#include "engine/Collision.h"

namespace Ruvadi::Engine
{

class ICollisionListener
{
public:
    virtual ~ICollisionListener() = default;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
};

} // namespace Ruvadi::Engine
