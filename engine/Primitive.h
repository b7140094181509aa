#pragma once
// The engine's built-in shapes as ready objects: a sphere of diameter 1, a ground plane of 10 x 10 units, a cube
// of side 1 and an upright capsule 2 units high and 1 across, each a new root object with a mesh renderer (its own mesh
// and a white material of its own) and the matching collider. Main thread only.
//
//     GameObject& marker = Primitive::Create(runtime, PrimitiveType::Sphere);
//     marker.GetTransform().LocalScale = Vector3(0.2f, 0.2f, 0.2f);

#include <memory>
#include <string>

namespace Ruvadi::Engine
{

class GameObject;
class Mesh;
class Runtime;

enum class PrimitiveType
{
    Sphere,
    Plane,
    Cube,
    Capsule,
};

class Primitive
{
public:
    // Named "Sphere", "Plane", "Cube" or "Capsule" unless named here, in the active scene.
    static GameObject& Create(Runtime& runtime, PrimitiveType type, std::string name = {});
    // The shapes' meshes (uploaded, still readable): a UV sphere of radius 0.5 and a plane of 10 x 10 facing up.
    [[nodiscard]] static std::shared_ptr<Mesh> SphereMesh();
    [[nodiscard]] static std::shared_ptr<Mesh> PlaneMesh();
    // A cube of side 1 around the origin: four vertices of its own per face (so each face keeps its normal and
    // the whole texture), its triangles front-facing from outside, so back-face culling shows the outer faces.
    [[nodiscard]] static std::shared_ptr<Mesh> CubeMesh();
    // A capsule around the origin along y: a cylinder of radius 0.5 from y = -0.5 to 0.5 capped by two half
    // spheres, 2 units from end to end, wound as the sphere.
    [[nodiscard]] static std::shared_ptr<Mesh> CapsuleMesh();
};

} // namespace Ruvadi::Engine
