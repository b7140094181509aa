// Mesh hiding over a 60,000-triangle base body in three sub-meshes of 20,000: the union of 12 masks
// (CombineMeshMaskDatas, whole 64-bit words at a time) and its application (the per-sub-mesh triangle filter),
// against the same work on a bool per triangle.

#include "avatar/MaskData.h"
#include "avatar/TriangleFilter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{

using Ruvadi::Avatar::BitArray;
using Ruvadi::Avatar::MaskData;
using Ruvadi::Avatar::MaskDataHandle;

// The mask regions are computed from these numbers: 12 masks start 5,000 triangles apart and each
// covers 2,400 in a row.
constexpr std::size_t kTriangles = 60000;
constexpr std::size_t kMasks = 12;
constexpr std::size_t kSubMeshes = 3;

// Each mask hides one contiguous region of about 4 % of the body and a sprinkle elsewhere.
struct Masks
{
    // Bits[m] and Bools[m] mark the same triangles, which is what makes the word and bool
    // benchmarks comparable. Any change to how one is filled must be made to the other.
    std::vector<MaskDataHandle> Bits;
    std::vector<std::vector<bool>> Bools;
    std::vector<std::uint32_t> Indices;
    std::vector<std::size_t> Starts;

    Masks()
    {
        // A fixed seed gives the same masks on every run, so results can be compared between runs.
        std::mt19937 random(89);
        for (std::size_t m = 0; m < kMasks; ++m)
        {
            auto bits = std::make_shared<BitArray>(kTriangles);
            std::vector<bool> bools(kTriangles, false);
            // Mask 3 starts at 15,000 and ends before 17,400. The last one ends before 57,400, so
            // no region passes the end of the body.
            const std::size_t from = m * kTriangles / kMasks;
            for (std::size_t t = from; t < from + kTriangles / 25; ++t)
            {
                bits->Set(t, true);
                bools[t] = true;
            }
            // Draws may repeat or fall in the region already hidden, so a mask hides between 2,400
            // and 2,600 triangles.
            for (int i = 0; i < 200; ++i)
            {
                const std::size_t t = random() % kTriangles;
                bits->Set(t, true);
                bools[t] = true;
            }
            Bits.push_back(std::make_shared<const MaskData>(MaskData{bits}));
            Bools.push_back(std::move(bools));
        }
        Indices.resize(kTriangles * 3);
        // Vertex numbers wrap at 30,000, so triangle 10,000 uses the same three vertices as
        // triangle 0.
        for (std::size_t i = 0; i < Indices.size(); ++i)
            Indices[i] = static_cast<std::uint32_t>(i % 30000);
        // Starts are positions in Indices, not triangle numbers: 0, 60,000 and 120,000.
        for (std::size_t k = 0; k < kSubMeshes; ++k)
            Starts.push_back(k * kTriangles / kSubMeshes * 3);
    }
};

// Built once, on the first call, and then shared read-only by all four benchmarks. Each fetches it
// before its timed loop, so building is not measured.
const Masks& TheMasks()
{
    static const Masks masks;
    return masks;
}

void BM_CombineMasksWords(benchmark::State& state)
{
    const Masks& masks = TheMasks();
    for (auto _ : state)
    {
        MaskDataHandle combined = Ruvadi::Avatar::CombineMeshMaskDatas(masks.Bits);
        benchmark::DoNotOptimize(combined);
    }
}
BENCHMARK(BM_CombineMasksWords)->Unit(benchmark::kMicrosecond);

void BM_CombineMasksBoolPerTriangle(benchmark::State& state)
{
    const Masks& masks = TheMasks();
    for (auto _ : state)
    {
        // Starting from a copy of the first mask sets the size. The loop then visits that mask
        // again, which changes nothing in the result but does count in the time.
        std::vector<bool> combined = masks.Bools.front();
        for (const auto& mask : masks.Bools)
        {
            for (std::size_t t = 0; t < kTriangles; ++t)
                combined[t] = combined[t] || mask[t];
        }
        benchmark::DoNotOptimize(combined);
    }
}
BENCHMARK(BM_CombineMasksBoolPerTriangle)->Unit(benchmark::kMicrosecond);

void BM_ApplyMaskWords(benchmark::State& state)
{
    const Masks& masks = TheMasks();
    // The union is made once outside the loop, so only the filter is timed. The handle has to stay
    // alive through the loop because the filter gets a raw pointer into it.
    const MaskDataHandle combined = Ruvadi::Avatar::CombineMeshMaskDatas(masks.Bits);
    std::size_t kept = 0;
    for (auto _ : state)
    {
        auto subMeshes = Ruvadi::Avatar::FilterTrianglesBySubMesh(masks.Indices, masks.Starts, (*combined)[0].get());
        // Counts indices, three for each triangle left visible.
        kept = subMeshes[0].size() + subMeshes[1].size() + subMeshes[2].size();
        benchmark::DoNotOptimize(subMeshes);
    }
    state.counters["kept_indices"] = static_cast<double>(kept);
}
BENCHMARK(BM_ApplyMaskWords)->Unit(benchmark::kMicrosecond);

void BM_ApplyMaskBoolPerTriangle(benchmark::State& state)
{
    const Masks& masks = TheMasks();
    std::vector<bool> combined(kTriangles, false);
    for (const auto& mask : masks.Bools)
    {
        for (std::size_t t = 0; t < kTriangles; ++t)
            combined[t] = combined[t] || mask[t];
    }
    for (auto _ : state)
    {
        std::vector<std::vector<std::uint32_t>> subMeshes(kSubMeshes);
        for (std::size_t t = 0; t < kTriangles; ++t)
        {
            if (combined[t])
                continue;
            // Integer division picks the sub-mesh: triangle 19,999 gives 0, 20,000 gives 1 and
            // 59,999 gives 2.
            auto& list = subMeshes[t * kSubMeshes / kTriangles];
            list.insert(list.end(), masks.Indices.begin() + static_cast<std::ptrdiff_t>(t * 3),
                        masks.Indices.begin() + static_cast<std::ptrdiff_t>(t * 3 + 3));
        }
        benchmark::DoNotOptimize(subMeshes);
    }
}
BENCHMARK(BM_ApplyMaskBoolPerTriangle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
