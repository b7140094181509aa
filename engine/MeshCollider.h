#pragma once
// A collider in the shape of a mesh's triangles (both faces), placed by its object's transform; what environment
// scans and other irregular surfaces are hit as. Without a mesh it meets nothing. Main thread only.
//
// Raycasts are exact ray-triangle tests on the mesh's device copy (what the device's physics would bake):
// - a triangle that names a vertex the mesh lacks, has a vertex that is not finite, or has no area (its points on
//   one line) is no surface and is never hit;
// - a ray parallel to a triangle's plane (within a few rounding steps) does not hit it, nor does a hit that rounding
//   alone would place outside the triangle's box; a ray that starts on a triangle hits it at distance 0;
// - the nearest triangle wins; among triangles at the same distance, the first in the index list;
// - the normal is the hit triangle's face normal, turned to face the ray's origin.
// The triangles are gathered once per state of the mesh (Mesh::DeviceRevision) into a bounding-volume tree that the
// raycasts walk; `Search` can be set to walk every triangle instead, with the same answers (benchmarks compare the
// two).
//
//     object.AddComponent<MeshCollider>().SharedMesh = mesh;
//     const auto hit = Physics::Raycast(runtime, ray, 10.0f, Physics::kDefaultRaycastLayers);

#include "engine/Collider.h"
#include "engine/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Engine
{

class Mesh;

// A mesh's surface triangles (the ones that can be hit) in a bounding-volume tree, for rays in the mesh's own space.
// Built from positions and an index list; answers the nearest hit with the triangle's position in the list.
class TriangleTree
{
public:
    enum class Search
    {
        Tree,          // walk the tree, nearest boxes first
        EveryTriangle, // test every surface triangle in list order
    };

    struct Hit
    {
        float Distance = 0.0f;
        Vector3 Normal;             // the face normal (unit), facing the ray's origin
        std::uint32_t Triangle = 0; // the triangle's position in the index list (index / 3)
    };

    TriangleTree() = default;
    TriangleTree(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& indices);

    // The nearest hit of the ray (any direction length but 0; the distance is in units of that length) within
    // maxDistance, or none.
    [[nodiscard]] std::optional<Hit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                             Search search = Search::Tree) const;

    // The triangles that can be hit (the rest are left out as the header says) and the tree's boxes.
    [[nodiscard]] std::size_t SurfaceTriangles() const { return m_triangles.size(); }
    [[nodiscard]] std::size_t Nodes() const { return m_nodes.size(); }

private:
    struct Triangle
    {
        Vector3 A;
        Vector3 Edge1;
        Vector3 Edge2;
        // The triangle's box widened by the tree's margin: a hit the test places outside it is rounding, not a hit.
        Vector3 Low;
        Vector3 High;
        std::uint32_t Index = 0;
    };
    struct Node
    {
        Vector3 Low;
        Vector3 High;
        // A leaf holds triangles [First, First + Count); an inner node has Count 0 and its children at First and
        // First + 1.
        std::uint32_t First = 0;
        std::uint32_t Count = 0;
    };

    void Build(std::uint32_t node, std::vector<Vector3>& centres);
    [[nodiscard]] static bool Test(const Triangle& triangle, const Vector3& origin, const Vector3& direction,
                                   float& distance, Vector3& normal);

    // How far boxes reach past the triangles: a small share of the mesh's largest coordinate (node boxes twice it).
    float m_margin = 0.0f;
    std::vector<Triangle> m_triangles;
    std::vector<Node> m_nodes;
};

class MeshCollider final : public Collider
{
public:
    std::shared_ptr<Mesh> SharedMesh;
    TriangleTree::Search Search = TriangleTree::Search::Tree;

    [[nodiscard]] std::optional<float> RaycastDistance(const Ray& ray) const override;
    [[nodiscard]] std::optional<RayContact> RaycastContact(const Ray& ray) const override;

    // The tree of the current mesh (built now when the mesh changed since the last query); null without a mesh.
    [[nodiscard]] const TriangleTree* Tree() const;

protected:
    // A copy for a copied object: the same mesh.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

private:
    mutable TriangleTree m_tree;
    mutable const Mesh* m_treeMesh = nullptr;
    mutable std::uint64_t m_treeRevision = 0;
};

} // namespace Ruvadi::Engine
