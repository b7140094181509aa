#pragma once
// A scanned room for the AR pack-opening benchmarks: grids of triangles standing for the floor, the wall ahead and a
// side wall, each as engine meshes, room-mesh copies or mesh colliders. Headless, stepped by hand.

#include "engine/AppInfo.h"
#include "engine/ManualClock.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/Runtime.h"
#include "map/api/TMesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Bench
{

// A rectangle from `corner` along u and v, cut into cellsU x cellsV cells of two triangles each.
inline Map::TMesh GridPiece(Engine::Vector3 corner, Engine::Vector3 u, Engine::Vector3 v, int cellsU, int cellsV)
{
    Map::TMesh mesh;
    for (int j = 0; j <= cellsV; ++j)
        for (int i = 0; i <= cellsU; ++i)
        {
            mesh.Vertices.push_back(corner + u * (static_cast<float>(i) / static_cast<float>(cellsU)) +
                                    v * (static_cast<float>(j) / static_cast<float>(cellsV)));
            mesh.Normals.push_back(Engine::Vector3::Cross(u, v).Normalized());
        }
    const int row = cellsU + 1;
    for (int j = 0; j < cellsV; ++j)
        for (int i = 0; i < cellsU; ++i)
        {
            const int a = j * row + i;
            mesh.Triangles.insert(mesh.Triangles.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
    return mesh;
}

struct PackOpeningRoom
{
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime World{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::vector<Engine::MeshCollider*> Colliders;

    // 50,000 triangles: a 6 x 6 m floor 1.5 m below the camera (100 x 100 cells), the wall 3 m ahead (100 x 100) and a
    // side wall (100 x 50).
    PackOpeningRoom()
    {
        std::vector<Map::TMesh> pieces;
        pieces.push_back(GridPiece({-3, -1.5f, -3}, {6, 0, 0}, {0, 0, 6}, 100, 100));
        pieces.push_back(GridPiece({-3, -1.5f, 3}, {6, 0, 0}, {0, 3, 0}, 100, 100));
        pieces.push_back(GridPiece({-3, -1.5f, -3}, {0, 0, 6}, {0, 3, 0}, 100, 50));
        for (std::size_t i = 0; i < pieces.size(); ++i)
        {
            auto& collider = World.CreateObject("Block_" + std::to_string(i)).AddComponent<Engine::MeshCollider>();
            collider.SharedMesh = pieces[i].ToMesh();
            Colliders.push_back(&collider);
        }
    }
    void Search(Engine::TriangleTree::Search search)
    {
        for (auto* collider : Colliders)
        {
            collider->Search = search;
            static_cast<void>(collider->Tree()); // built before the timing
        }
    }
};

} // namespace Ruvadi::Bench
