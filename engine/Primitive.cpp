/*
 * Builds sphere, plane, cube and capsule meshes from code, and makes scene objects that pair such
 * a mesh with a collider. Each builder fills vertex, normal and UV lists in step, then index
 * triples into them, and hands all of them to a new mesh. All triangles are wound so that the
 * cross product of their first two edges points along the outward or upward normal. Create names
 * the object, adds a renderer with its own material, then picks mesh and collider by type. Nothing
 * is cached: each call makes a new mesh and material, so changing one object's leaves the others
 * alone.
 */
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

// Shared by the sphere and the capsule. The number must stay even: the capsule splits its rings at
// half of it, and only an even count puts a ring exactly on the equator.
constexpr int kSphereRings = 16;    // latitude bands
constexpr int kSphereSegments = 24; // longitude bands
// Used for both the plane's mesh and its collider, so that the two keep the same extent.
constexpr float kPlaneSize = 10.0f;

} // namespace

// Lays a grid of 17 rings by 25 columns, 425 vertices, over a sphere of radius 0.5 and joins
// neighbouring rings with two triangles per cell, 2304 indices in all.
std::shared_ptr<Mesh> Primitive::SphereMesh()
{
    auto mesh = std::make_shared<Mesh>("Sphere");
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    for (int ring = 0; ring <= kSphereRings; ++ring)
    {
        const float v = static_cast<float>(ring) / kSphereRings;
        // Runs from 0 at the top pole to pi at the bottom one; ring 8 of 16 gives half of pi, the
        // equator, where y is 0.
        const float polar = v * std::numbers::pi_v<float>;
        // The last column repeats the first one's positions with u = 1. Without it, the closing
        // cells would run from u = 23/24 back to 0 and squeeze the whole texture into one strip.
        for (int segment = 0; segment <= kSphereSegments; ++segment)
        {
            const float u = static_cast<float>(segment) / kSphereSegments;
            const float azimuth = u * 2.0f * std::numbers::pi_v<float>;
            // Already of unit length, so it serves both as the normal and, scaled by the radius,
            // as the position.
            const Vector3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth));
            normals.push_back(normal);
            vertices.push_back(normal * 0.5f);
            // Rings are counted from the top, while v is 1 at the top, hence the reversal.
            uv.emplace_back(u, 1.0f - v);
        }
    }
    std::vector<std::int32_t> indices;
    // Vertices in a row, one more than the cells because of the repeated column.
    constexpr int kRow = kSphereSegments + 1;
    for (int ring = 0; ring < kSphereRings; ++ring)
        for (int segment = 0; segment < kSphereSegments; ++segment)
        {
            // Here a is the cell's upper corner and b the one right below it. Ring 1, segment 0
            // gives a = 25 and b = 50, so the triangles are 25, 26, 50 and 26, 51, 50.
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

// A flat square of two triangles around the origin at y = 0, facing up.
std::shared_ptr<Mesh> Primitive::PlaneMesh()
{
    auto mesh = std::make_shared<Mesh>("Plane");
    constexpr float kHalf = kPlaneSize * 0.5f;
    mesh->SetVertices({{-kHalf, 0, -kHalf}, {kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {-kHalf, 0, kHalf}});
    mesh->SetNormals({Vector3::Up(), Vector3::Up(), Vector3::Up(), Vector3::Up()});
    mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The corners are listed in the order that would face down if used as they stand, so each
    // triple swaps its last two.
    const std::int32_t indices[] = {0, 2, 1, 0, 3, 2};
    mesh->SetTriangles(indices);
    mesh->UploadMeshData(false);
    return mesh;
}

// Uses 24 vertices instead of 8: each face needs its own four corners, since a shared corner could
// hold only one normal and one UV, and the edges would no longer shade as sharp.
std::shared_ptr<Mesh> Primitive::CubeMesh()
{
    // Each face by its outward normal and two edge directions whose cross product is that normal: corners wound
    // from the first edge to the second then give triangles that are clockwise, the engine's front, seen from
    // outside (as the plane's are seen from above).
    struct Face
    {
        Vector3 Normal;
        Vector3 U;
        Vector3 V;
    };
    static constexpr Face kFaces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    auto mesh = std::make_shared<Mesh>("Cube");
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::int32_t> indices;
    for (const Face& face : kFaces)
    {
        // Taken before this face's corners are added, so it is the index of the first of them: 0,
        // 4, 8 and so on up to 20.
        const auto first = static_cast<std::int32_t>(vertices.size());
        const Vector3 centre = face.Normal * 0.5f;
        const Vector3 u = face.U * 0.5f;
        const Vector3 v = face.V * 0.5f;
        // For the +x face the corners are (0.5, -0.5, -0.5), (0.5, 0.5, -0.5), (0.5, 0.5, 0.5) and
        // (0.5, -0.5, 0.5). The UVs below follow the same order.
        vertices.insert(vertices.end(), {centre - u - v, centre + u - v, centre + u + v, centre - u + v});
        normals.insert(normals.end(), 4, face.Normal);
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(indices);
    mesh->UploadMeshData(false);
    return mesh;
}

// The result has radius 0.5 and height 2, from y = -1 to y = 1.
std::shared_ptr<Mesh> Primitive::CapsuleMesh()
{
    auto mesh = std::make_shared<Mesh>("Capsule");
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    // The sphere's rings with the upper half raised by 0.5 and the lower half lowered by 0.5; the equator is there
    // twice, once for each half, and the band between the two copies is the cylinder.
    constexpr int kHalf = kSphereRings / 2;
    int rows = 0;
    for (int ring = 0; ring <= kSphereRings; ++ring)
    {
        for (int copy = 0; copy < (ring == kHalf ? 2 : 1); ++copy)
        {
            // The raised copy of the equator must come first, because rows are joined in the order
            // they are added, from top to bottom.
            const bool upper = ring < kHalf || (ring == kHalf && copy == 0);
            const float polar = static_cast<float>(ring) / kSphereRings * std::numbers::pi_v<float>;
            const float lift = upper ? 0.5f : -0.5f;
            // Maps the height from -1..1 to 0..1, so the texture is spread by height: the top is
            // 1, the two equator rows are 0.75 and 0.25, and the bottom is 0.
            const float v = (std::cos(polar) * 0.5f + lift + 1.0f) / 2.0f;
            for (int segment = 0; segment <= kSphereSegments; ++segment)
            {
                const float u = static_cast<float>(segment) / kSphereSegments;
                const float azimuth = u * 2.0f * std::numbers::pi_v<float>;
                const Vector3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                     std::sin(polar) * std::sin(azimuth));
                normals.push_back(normal);
                vertices.push_back(normal * 0.5f + Vector3(0.0f, lift, 0.0f));
                uv.emplace_back(u, v);
            }
            ++rows;
        }
    }
    std::vector<std::int32_t> indices;
    constexpr int kRow = kSphereSegments + 1;
    // There are 18 rows, one more than the sphere's 17, and so 17 bands. The band from row 8 to
    // row 9 is the straight wall; both rows have the same sideways normals, so it shades smoothly
    // into the caps.
    for (int row = 0; row + 1 < rows; ++row)
        for (int segment = 0; segment < kSphereSegments; ++segment)
        {
            const int a = row * kRow + segment;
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

// The returned reference is to the object the runtime created; the caller gets no ownership
// through it.
GameObject& Primitive::Create(Runtime& runtime, PrimitiveType type, std::string name)
{
    // Indexed by the numeric value of the type, so the order here must follow that of
    // PrimitiveType, and a new type needs a name here as well as a case below.
    static constexpr const char* kNames[] = {"Sphere", "Plane", "Cube", "Capsule"};
    if (name.empty())
        name = kNames[static_cast<int>(type)];
    GameObject& object = runtime.CreateObject(std::move(name));
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMaterial(std::make_shared<Material>("Default-Material"));
    switch (type)
    {
    case PrimitiveType::Sphere:
        renderer.SetMesh(SphereMesh());
        object.AddComponent<SphereCollider>();
        break;
    case PrimitiveType::Plane:
        renderer.SetMesh(PlaneMesh());
        // The size is set from the mesh's constant; the other colliders keep their default
        // dimensions, which therefore have to suit the meshes built above.
        object.AddComponent<PlaneCollider>().Size = Vector2(kPlaneSize, kPlaneSize);
        break;
    case PrimitiveType::Cube:
        renderer.SetMesh(CubeMesh());
        object.AddComponent<BoxCollider>();
        break;
    case PrimitiveType::Capsule:
        renderer.SetMesh(CapsuleMesh());
        object.AddComponent<CapsuleCollider>();
        break;
    }
    return object;
}

} // namespace Ruvadi::Engine
