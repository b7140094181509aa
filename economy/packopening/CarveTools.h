#pragma once
// Cuts the room mesh open where the virtual stage shows through: every triangle with a vertex inside a carver's
// cylinder (its capsule's axis, half height and radius; the caps are ignored) goes, and optionally every triangle
// with a vertex more than kPlaneTolerance behind the carver's plane (below the floor, behind the wall). Meshes that
// keep no triangle are dropped; the others keep their vertex arrays whole and their order. Main thread only.
//
//     std::vector<Map::TMesh> carved;
//     const auto counts = CarveTools::DoCarve(floorCarver, true, room, carved);

#include "engine/Matrix4x4.h"
#include "engine/Vector3.h"
#include "map/api/TMesh.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ruvadi::Engine
{
class CapsuleCollider;
}

namespace Ruvadi::Economy::PackOpening
{

class CarveTools
{
public:
    static constexpr float kPlaneTolerance = 0.1f; // metres behind the carver's plane that still stay

    struct CarveCounts
    {
        std::size_t Triangles = 0; // in the input
        std::size_t Removed = 0;   // left out of the output (a triangle naming a vertex its mesh lacks among them)
        std::size_t DroppedMeshes = 0;
    };

    // Replaces outputMeshes with the carved copies of inputMeshes (which may not be the same list). The carver's
    // pose is its object's transform.
    static CarveCounts DoCarve(const Engine::CapsuleCollider& collider, bool removeMeshBehindCapsule,
                               const std::vector<Map::TMesh>& inputMeshes, std::vector<Map::TMesh>& outputMeshes);

    // Whether a world vertex stays: it fails when rejectBehindPlane is set and it lies more than kPlaneTolerance
    // below the carver's local x-z plane, or when it lies within the cylinder (|y| below half the height and closer
    // to the axis than the radius). `worldToCapsule` is the carver transform's world-to-local matrix. A vertex that
    // is not finite stays (it is no surface to cut).
    [[nodiscard]] static bool QuickCapsuleTest(Engine::Vector3 v, const Engine::Matrix4x4& worldToCapsule,
                                               const Engine::CapsuleCollider& capsule, bool rejectBehindPlane);
};

} // namespace Ruvadi::Economy::PackOpening
