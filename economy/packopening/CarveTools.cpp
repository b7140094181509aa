/*
 * Cuts by dropping whole triangles and never splits one, so the edge of a hole follows the room's
 * own triangulation. DoCarve reads the carver's pose once, tests every vertex of a mesh with
 * QuickCapsuleTest, then keeps the triangles whose three corners all passed. Nothing is remembered
 * between calls.
 */
#include "economy/packopening/CarveTools.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <cmath>

namespace Ruvadi::Economy::PackOpening
{

bool CarveTools::QuickCapsuleTest(Engine::Vector3 v, const Engine::Matrix4x4& worldToCapsule,
                                  const Engine::CapsuleCollider& capsule, bool rejectBehindPlane)
{
    const Engine::Vector3 p = worldToCapsule.MultiplyPoint(v);
    if (rejectBehindPlane && p.y < -kPlaneTolerance)
        return false;
    // With height 2 and radius 0.5, local (0.3, 0.9, 0.3) is inside, as 0.9 < 1 and 0.18 < 0.25;
    // (0.4, 0.9, 0.4) gives 0.32 and stays. A vertex exactly on the surface stays too.
    const float halfHeight = capsule.Height * 0.5f;
    const float radius = capsule.Radius;
    // Compared squared: the distance from the axis below the radius.
    return !(std::fabs(p.y) < halfHeight && p.x * p.x + p.z * p.z < radius * radius);
}

CarveTools::CarveCounts CarveTools::DoCarve(const Engine::CapsuleCollider& collider, bool removeMeshBehindCapsule,
                                            const std::vector<Map::TMesh>& inputMeshes,
                                            std::vector<Map::TMesh>& outputMeshes)
{
    CarveCounts counts;
    outputMeshes.clear();
    outputMeshes.reserve(inputMeshes.size());
    const Engine::Matrix4x4 worldToCapsule = collider.Owner().GetTransform().WorldToLocalMatrix();
    // Each vertex is tested once, however many triangles share it; the verdicts and the kept list are per mesh.
    std::vector<unsigned char> passes;
    for (const Map::TMesh& mesh : inputMeshes)
    {
        // Integer division ignores an incomplete last triangle: 10 indices count as 3 triangles.
        const std::size_t triangles = mesh.Triangles.size() / 3;
        counts.Triangles += triangles;
        // The buffer is reused between meshes; every entry is overwritten below, and its size is
        // the bound for the index check.
        passes.resize(mesh.Vertices.size());
        for (std::size_t i = 0; i < mesh.Vertices.size(); ++i)
            passes[i] = QuickCapsuleTest(mesh.Vertices[i], worldToCapsule, collider, removeMeshBehindCapsule) ? 1 : 0;
        std::vector<int> kept;
        kept.reserve(triangles * 3);
        for (std::size_t t = 0; t < triangles; ++t)
        {
            const int* corners = &mesh.Triangles[3 * t];
            bool keep = true;
            for (int corner = 0; corner < 3; ++corner)
            {
                const int index = corners[corner];
                // A triangle naming a vertex the mesh lacks is no surface: it goes.
                keep = keep && index >= 0 && static_cast<std::size_t>(index) < passes.size() &&
                       passes[static_cast<std::size_t>(index)] != 0;
            }
            if (keep)
                kept.insert(kept.end(), corners, corners + 3);
        }
        counts.Removed += triangles - kept.size() / 3;
        // A mesh that came in without triangles also ends here and counts as dropped.
        if (kept.empty())
        {
            ++counts.DroppedMeshes;
            continue;
        }
        Map::TMesh& carved = outputMeshes.emplace_back();
        // The kept indices still refer to the original vertex positions, so the arrays must be
        // copied whole; removing unused vertices would require renumbering.
        carved.Vertices = mesh.Vertices;
        carved.Normals = mesh.Normals;
        carved.Colors = mesh.Colors;
        carved.UVs = mesh.UVs;
        carved.Triangles = std::move(kept);
    }
    return counts;
}

} // namespace Ruvadi::Economy::PackOpening
