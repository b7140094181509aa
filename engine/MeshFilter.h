#pragma once
// Holds the mesh an object shows, for the components that read it from the object (colliders, the AR kit's block
// meshes, whoever copies it). The renderer draws the mesh it is given itself. Main thread only.
//
//     object.AddComponent<MeshFilter>().SharedMesh = mesh;

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{

class Mesh;

class MeshFilter final : public Component
{
public:
    std::shared_ptr<Mesh> SharedMesh;
};

} // namespace Ruvadi::Engine
