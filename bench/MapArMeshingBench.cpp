// The AR room scan's block update over 200 blocks of 2,000 vertices: every copy and scene mesh rebuilt on each update
// (the default) against only the blocks the update names.

#include "arkit/ARMeshManager.h"
#include "arkit/SpatikControl.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "map/ar/Meshing.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;

constexpr int kBlocks = 200;
constexpr int kVerticesPerBlock = 2000; // a strip of 1,000 × 2 vertices

// Builds a flat strip facing up at height `lift`. It starts at x = block and ends 0.999 further
// on, so neighbouring blocks do not overlap.
std::shared_ptr<Engine::Mesh> BlockMesh(int block, float lift)
{
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<std::uint32_t> triangles;
    vertices.reserve(kVerticesPerBlock);
    // Both sides of a step are pushed together, so vertex 2 * i + side is step i's; the triangles
    // below count on this order.
    for (int i = 0; i < kVerticesPerBlock / 2; ++i)
        for (int side = 0; side < 2; ++side)
        {
            vertices.push_back(
                {static_cast<float>(block) + 0.001f * static_cast<float>(i), lift, static_cast<float>(side)});
            normals.push_back({0, 1, 0});
        }
    // Each even i joins vertices i to i + 3 into two triangles. The last i is 1996, as 1998 + 3
    // would pass the end, which makes 999 quads and 1,998 triangles.
    for (std::uint32_t i = 0; i + 3 < static_cast<std::uint32_t>(kVerticesPerBlock); i += 2)
    {
        triangles.insert(triangles.end(), {i, i + 1, i + 2});
        // Starts at i + 2 so that this triangle winds the same way as the first and both face
        // along the normal (0, 1, 0).
        triangles.insert(triangles.end(), {i + 2, i + 1, i + 3});
    }
    auto mesh = std::make_shared<Engine::Mesh>("block_" + std::to_string(block));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    mesh->UploadMeshData(false);
    return mesh;
}

void BlockUpdate(benchmark::State& state)
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    // Declared before the control and the references into its objects, so it outlives their use.
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), app, Engine::DeviceInfo{});
    auto& kit = runtime.CreateObject("Kit").AddComponent<Corvane::Platform::Spatik::ARMeshManager>();
    Map::AR::MeshingSettings settings;
    settings.KitMeshing = &kit;
    settings.MeshRoot = &runtime.CreateObject("MeshRoot").GetTransform();
    // Argument 0 measures AllBlocks and 1 ChangedBlocks; the rest of the setup is the same for
    // both.
    settings.Rebuild = state.range(0) == 0 ? Map::AR::MeshRebuild::AllBlocks : Map::AR::MeshRebuild::ChangedBlocks;
    // The factory captures nothing and works on the runtime it is handed, so it can be run for any
    // number of objects. It returns a reference because the runtime holds the object.
    settings.MeshTemplate = std::make_shared<Engine::ObjectTemplate>("Mesh",
                                                                     [](Engine::Runtime& r) -> Engine::GameObject&
                                                                     {
                                                                         auto& object = r.CreateObject("Mesh");
                                                                         object.AddComponent<Engine::MeshFilter>();
                                                                         object.AddComponent<Engine::MeshRenderer>();
                                                                         object.AddComponent<Engine::MeshCollider>();
                                                                         return object;
                                                                     });
    auto& meshing = runtime.CreateObject("Meshing").AddComponent<Map::AR::Meshing>(settings);
    // Scanning is switched on before the first scan below, so that scan already finds the
    // component listening.
    meshing.SetScanningEnabled(true);

    std::vector<Corvane::Platform::Spatik::MeshBlockScan> all;
    for (int b = 0; b < kBlocks; ++b)
        all.push_back({"Block_" + std::to_string(b), BlockMesh(b, 0.0f)});
    Corvane::Platform::Spatik::SpatikControl control(runtime);
    // The full scan of 200 blocks stays outside the timed loop, which then measures updates only.
    control.ScanBlocks(kit, all);
    // Two versions of each block, so that every update really changes the block it names.
    std::vector<std::vector<Corvane::Platform::Spatik::MeshBlockScan>> updates;
    // Each update holds a single block, under the same name as in the full scan, so it replaces
    // that block instead of adding another. Only the height differs, 0.5 against 0.
    for (int b = 0; b < kBlocks; ++b)
        updates.push_back({{"Block_" + std::to_string(b), BlockMesh(b, 0.5f)}});

    std::size_t next = 0;
    for (auto _ : state)
    {
        control.ScanBlocks(kit, updates[next]);
        // Wraps from 199 to 0, so the run may last longer than the 200 prepared updates.
        next = (next + 1) % updates.size();
        benchmark::DoNotOptimize(meshing.Meshes());
    }
    // An item is one update, not one block, so the rates of the two modes compare directly.
    state.SetItemsProcessed(state.iterations());
    // Meshes() can be null, which is reported as 0 blocks. Otherwise 200 is expected in both
    // modes, since updates reuse the names.
    state.counters["blocks"] = meshing.Meshes() != nullptr ? static_cast<double>(meshing.Meshes()->size()) : 0.0;
}
BENCHMARK(BlockUpdate)->ArgName("changed_only")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
