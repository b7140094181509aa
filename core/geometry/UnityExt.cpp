/*
 * Projects vectors onto the ground plane and destroys a transform's children through the runtime
 * of its owner object.
 */
#include "core/geometry/UnityExt.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <vector>

namespace Ruvadi::Core::Geometry
{

Engine::Vector3 UnityExt::Flatten(Engine::Vector3 v)
{
    // Exact zeros alone return early and keep y; (0.000001, 1, 0) goes on to Normalized and ends
    // as the zero vector.
    if (v.x == 0.0f && v.z == 0.0f)
        return v;
    return Engine::Vector3(v.x, 0.0f, v.z).Normalized();
}

void UnityExt::DestroyAllChildren(Engine::Transform* transform)
{
    if (transform == nullptr)
        return;
    std::vector<Engine::GameObject*> children;
    children.reserve(transform->Children().size());
    for (const Engine::Transform* child : transform->Children())
        children.push_back(&child->Owner());
    auto& runtime = transform->Owner().GetRuntime();
    for (Engine::GameObject* child : children)
        runtime.Destroy(*child);
}

} // namespace Ruvadi::Core::Geometry
