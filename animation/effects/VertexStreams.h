#pragma once
// Effect components that bake a point into their mesh's vertex streams when they are created, for shaders that turn
// or bend around it: SetShaderRotationPoint writes (x, y, z, 0) of the rotation point into a UV channel of every
// vertex; SetVertexStream writes the object's world position into every vertex's tangent. Both write on the
// object's own copy of its mesh filter's mesh. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Effects
{

class SetShaderRotationPoint final : public Engine::Component
{
public:
    Engine::Transform* rotationPoint = nullptr;
    int channel = 1; // mesh UV channel
    bool useWorldPosition = false;
    bool objectIsStatic = false; // the object is marked static in its scene: the point is taken in world space

    void Awake() override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class SetVertexStream final : public Engine::Component
{
public:
    void Awake() override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Animation::Effects
