// The mesh builder on a tile of 20,000 outlined quads: the first fill (buffers grow), and the steady state of a
// reused builder (cleared and filled again without reallocating), each followed by a build.

#include "core/geometry/MeshBuilder.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace Ruvadi::Core::Geometry;
using Ruvadi::Engine::Color;

// Both benchmarks fill a MeshBuilder through FillTile and then build the mesh. One constructs the
// builder inside the loop and so pays for buffer growth each time, while the other fills it once
// beforehand and only clears it between runs.
constexpr int kQuads = 20000;

void FillTile(MeshBuilder& builder)
{
    const Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    const Color outline(0.1f, 0.1f, 0.1f, 1.0f);
    for (int i = 0; i < kQuads; ++i)
    {
        // The quads form a grid of 200 columns and 100 rows: i = 201 lands at x = 1, z = 1. A side
        // of 0.8 on a spacing of 1 leaves a gap of 0.2 between neighbours.
        const float x = static_cast<float>(i % 200);
        const float z = static_cast<float>(i / 200);
        builder.AddQuad({x, 0, z}, {x + 0.8f, 0, z}, {x + 0.8f, 0, z + 0.8f}, {x, 0, z + 0.8f}, grey, 0.001f, outline,
                        0.05f, 1);
    }
}

void MeshBuilderFreshTile(benchmark::State& state)
{
    for (auto _ : state)
    {
        MeshBuilder builder;
        FillTile(builder);
        benchmark::DoNotOptimize(builder.Build("tile"));
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(MeshBuilderFreshTile)->Unit(benchmark::kMillisecond);

void MeshBuilderReusedTile(benchmark::State& state)
{
    MeshBuilder builder;
    // This untimed fill grows the buffers to their full size, and the capacities noted after it
    // are what the check below the loop compares with.
    FillTile(builder);
    const std::size_t vertexCapacity = builder.VertexCapacity();
    const std::size_t indexCapacity = builder.IndexCapacity();
    for (auto _ : state)
    {
        builder.Clear();
        FillTile(builder);
        benchmark::DoNotOptimize(builder.Build("tile"));
    }
    if (builder.VertexCapacity() != vertexCapacity || builder.IndexCapacity() != indexCapacity)
        state.SkipWithError("the reused builder reallocated its buffers");
    state.counters["reallocated"] = builder.VertexCapacity() != vertexCapacity ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(MeshBuilderReusedTile)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
