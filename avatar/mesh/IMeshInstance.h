#pragma once
// One assembled instance of a mesh assembler: its scene object. Main thread only.

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Avatar::Mesh
{

class IMeshInstance
{
public:
    virtual ~IMeshInstance() = default;
    [[nodiscard]] virtual Engine::GameObject* Mesh() const = 0;
};

} // namespace Ruvadi::Avatar::Mesh
