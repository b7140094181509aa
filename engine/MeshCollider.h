#pragma once
// A collider in the shape of a mesh's triangles (both faces), placed by its object's transform; what environment
// scans and other irregular surfaces are hit as. Without a mesh it meets nothing. Main thread only.
//
//     object.AddComponent<MeshCollider>().SharedMesh = mesh;

#include "engine/Collider.h"
#include "engine/Mesh.h"
#include "engine/Vector3.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>

namespace Ruvadi::Engine
{

class MeshCollider final : public Collider
{
public:
    std::shared_ptr<Mesh> SharedMesh;

    [[nodiscard]] std::optional<float> RaycastDistance(const Ray& ray) const override
    {
        if (SharedMesh == nullptr)
            return std::nullopt;
        const Ray local = ToLocal(ray);
        const auto& vertices = SharedMesh->DeviceVertices();
        const auto& indices = SharedMesh->DeviceIndices();
        std::optional<float> nearest;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        {
            if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
                continue; // a triangle that names a vertex the mesh lacks is no surface
            const auto hit =
                RayTriangle(local, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
            if (hit && (!nearest || *hit < *nearest))
                nearest = hit;
        }
        return nearest;
    }

private:
    // Moeller and Trumbore's test: the distance along the ray to the triangle, or none.
    [[nodiscard]] static std::optional<float> RayTriangle(const Ray& ray, Vector3 a, Vector3 b, Vector3 c)
    {
        constexpr float kParallel = 1e-8f;
        const Vector3 edge1 = b - a;
        const Vector3 edge2 = c - a;
        const Vector3 p = Vector3::Cross(ray.Direction, edge2);
        const float determinant = Vector3::Dot(edge1, p);
        if (std::fabs(determinant) < kParallel)
            return std::nullopt;
        const float inverse = 1.0f / determinant;
        const Vector3 s = ray.Origin - a;
        const float u = Vector3::Dot(s, p) * inverse;
        if (u < 0.0f || u > 1.0f)
            return std::nullopt;
        const Vector3 q = Vector3::Cross(s, edge1);
        const float v = Vector3::Dot(ray.Direction, q) * inverse;
        if (v < 0.0f || u + v > 1.0f)
            return std::nullopt;
        const float t = Vector3::Dot(edge2, q) * inverse;
        if (t < 0.0f)
            return std::nullopt;
        return t;
    }
};

} // namespace Ruvadi::Engine
