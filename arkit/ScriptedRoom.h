#pragma once
// A room for the kit's control to hand out as scanned mesh blocks: flat rectangles (floor, walls, furniture tops),
// each cut into a grid of triangles and delivered as one block. Surfaces are described in the scene's frame (y up);
// the blocks come out in the kit's own frame, mirrored in y with their winding reversed, as a device's scan does,
// so the scene's meshing (which mirrors them back) shows them where they were described. Plain values.
//
//     ScriptedRoom room;
//     room.AddRectangle("Floor", {0, -1.5f, 1.5f}, {4, 0, 0}, {0, 0, 4}, 8);   // 4 x 4 m, 8 x 8 cells
//     room.AddRectangle("Wall", {0, 0, 3}, {4, 0, 0}, {0, 3, 0}, 8);
//     control.ScanRoom(meshing, room);

#include "arkit/ARAnchor.h"
#include "arkit/ARMeshManager.h"
#include "engine/Vector3.h"

#include <string>
#include <vector>

namespace Corvane::Platform::Spatik
{

class ScriptedRoom
{
public:
    struct Rectangle
    {
        std::string Name;
        Ruvadi::Engine::Vector3 Centre;
        // The two edge vectors (full lengths) from one side to the other; their cross product (U x V) is the face
        // normal the triangles are wound for, in the engine's left-handed frame.
        Ruvadi::Engine::Vector3 U;
        Ruvadi::Engine::Vector3 V;
        int Divisions = 1; // cells per side, at least 1
    };

    // Adds a rectangle; a division count below 1 is taken as 1.
    ScriptedRoom& AddRectangle(std::string name, Ruvadi::Engine::Vector3 centre, Ruvadi::Engine::Vector3 u,
                               Ruvadi::Engine::Vector3 v, int divisions);
    [[nodiscard]] const std::vector<Rectangle>& Rectangles() const { return m_rectangles; }

    // One block per rectangle, named as it, in the kit's frame: (divisions + 1)^2 vertices with normals, and two
    // triangles per cell.
    [[nodiscard]] std::vector<MeshBlockScan> Blocks() const;
    // One plane anchor per rectangle, as a device reports the flat surfaces it tracks, in the scene's frame: posed
    // at the centre with U as its local z and the face normal (U x V) as its local y, extent (|V|, 1, |U|), no traced
    // outline. A normal within about 25 degrees of up is a horizontal floor, of down a horizontal ceiling, one within
    // about 6 degrees of level a vertical wall; any other slope (and a rectangle without area) is of unknown
    // alignment and kind. Identifiers are 1,
    // 2, ... in rectangle order.
    [[nodiscard]] ARAnchorBatch PlaneAnchors() const;
    // The triangles of every block together.
    [[nodiscard]] std::size_t TriangleCount() const;

private:
    std::vector<Rectangle> m_rectangles;
};

} // namespace Corvane::Platform::Spatik
