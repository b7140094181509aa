#pragma once
// The base of everything the content system hands out: object templates (GameObject) and data assets (sprites,
// textures, atlases, text). Callers take a loaded object as Object and ask for the type they need.

#include <string>

namespace Ruvadi::Engine
{

class Object
{
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // The object's name: what content lists index loaded objects by.
    [[nodiscard]] virtual const std::string& Name() const = 0;
};

} // namespace Ruvadi::Engine
