#include "engine/Primitive.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

constexpr int kSphereRings = 16;    // latitude bands
constexpr int kSphereSegments = 24; // longitude bands
constexpr float kPlaneSize = 10.0f;

} // namespace

std::shared_ptr<Mesh> Primitive::SphereMesh()
{
    auto mesh = std::make_shared<Mesh>("Sphere");
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    for (int ring = 0; ring <= kSphereRings; ++ring)
    {
        const float v = static_cast<float>(ring) / kSphereRings;
        const float polar = v * std::numbers::pi_v<float>;
        for (int segment = 0; segment <= kSphereSegments; ++segment)
        {
            const float u = static_cast<float>(segment) / kSphereSegments;
            const float azimuth = u * 2.0f * std::numbers::pi_v<float>;
            const Vector3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth));
            normals.push_back(normal);
            vertices.push_back(normal * 0.5f);
            uv.emplace_back(u, 1.0f - v);
        }
    }
    std::vector<std::int32_t> indices;
    constexpr int kRow = kSphereSegments + 1;
    for (int ring = 0; ring < kSphereRings; ++ring)
        for (int segment = 0; segment < kSphereSegments; ++segment)
        {
            const int a = ring * kRow + segment;
            const int b = a + kRow;
            indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(indices);
    mesh->UploadMeshData(false);
    return mesh;
}

std::shared_ptr<Mesh> Primitive::PlaneMesh()
{
    auto mesh = std::make_shared<Mesh>("Plane");
    constexpr float kHalf = kPlaneSize * 0.5f;
    mesh->SetVertices({{-kHalf, 0, -kHalf}, {kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {-kHalf, 0, kHalf}});
    mesh->SetNormals({Vector3::Up(), Vector3::Up(), Vector3::Up(), Vector3::Up()});
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const std::int32_t indices[] = {0, 2, 1, 0, 3, 2};
    mesh->SetTriangles(indices);
    mesh->UploadMeshData(false);
    return mesh;
}

GameObject& Primitive::Create(Runtime& runtime, PrimitiveType type, std::string name)
{
    const bool sphere = type == PrimitiveType::Sphere;
    if (name.empty())
        name = sphere ? "Sphere" : "Plane";
    GameObject& object = runtime.CreateObject(std::move(name));
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(sphere ? SphereMesh() : PlaneMesh());
    renderer.SetMaterial(std::make_shared<Material>("Default-Material"));
    if (sphere)
        object.AddComponent<SphereCollider>();
    else
        object.AddComponent<PlaneCollider>().Size = Vector2(kPlaneSize, kPlaneSize);
    return object;
}

} // namespace Ruvadi::Engine
