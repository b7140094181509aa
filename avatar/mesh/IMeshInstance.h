#pragma once
// One assembled instance of a mesh assembler: its scene object, the id its assembler gave it, and its disposal,
// which destroys the instance's objects (nothing once they are gone). Main thread only.

#include "avatar/mesh/IDisposable.h"

#include <string>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Avatar::Mesh
{

class IMeshInstance : public IDisposable
{
public:
    // The instance's root object; null once it is gone.
    [[nodiscard]] virtual Engine::GameObject* Mesh() const = 0;
    // Set by the assembler that made it (a copying assembler gives its template's id) or by a caller; empty when
    // nobody did.
    [[nodiscard]] virtual const std::string& Id() const = 0;
    virtual void SetId(std::string id) = 0;
};

} // namespace Ruvadi::Avatar::Mesh
