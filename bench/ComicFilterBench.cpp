// The comic filter over a phone's picture, 1080 x 2340: one frame's three passes as the filter draws them (the
// edge-aware blur and the edges at half size, the composition at full size, with a 1024 x 32 colour table), against
// a memcpy of the same picture.

#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/render/ComicShader.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

using namespace Ruvadi::Engine;

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;

// A busy picture: bands of colour with a grid of darker blocks, so every pass has edges to find.
std::unique_ptr<RenderTexture> Picture()
{
    auto picture = std::make_unique<RenderTexture>(kWidth, kHeight, 24);
    (void)picture->Create();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const bool block = (x / 60 + y / 60) % 3 == 0;
            picture->Pixels()[static_cast<std::size_t>(y) * kWidth + x] = {
                static_cast<std::uint8_t>(block ? 40 : 120 + (x * 7) % 120),
                static_cast<std::uint8_t>(block ? 50 : 90 + (y * 3) % 140), static_cast<std::uint8_t>(180), 255};
        }
    return picture;
}

std::shared_ptr<Texture2D> Lut()
{
    constexpr int kSize = 32;
    std::vector<Color32> texels(static_cast<std::size_t>(kSize) * kSize * kSize);
    for (int row = 0; row < kSize; ++row)
        for (int x = 0; x < kSize * kSize; ++x)
            texels[static_cast<std::size_t>(row) * kSize * kSize + x] = {
                static_cast<std::uint8_t>((x % kSize) * 8), static_cast<std::uint8_t>((kSize - 1 - row) * 8),
                static_cast<std::uint8_t>((x / kSize) * 8), 255};
    auto lut = std::make_shared<Texture2D>(kSize * kSize, kSize);
    (void)lut->SetPixels32(kSize * kSize, kSize, std::move(texels));
    return lut;
}

void ComicFilterFrame(benchmark::State& state)
{
    const auto source = Picture();
    const auto lut = Lut();
    Material material("comic");
    material.SetTexture(ComicShader::kLut, lut);
    material.SetVector(Shader::PropertyToID(ComicShader::kParams1), {1.0f / 1024.0f, 1.0f / 32.0f, 31.0f, 0.0f});
    material.SetVector(Shader::PropertyToID(ComicShader::kParams2), {1.0f, 0.0f, 0.0f, 0.0f});
    material.SetFloat(ComicShader::kShades, 5.0f);
    material.SetFloat(ComicShader::kBrightnessBias, 0.2f);
    material.SetFloat(ComicShader::kEdgeDist, 3.0f);
    material.SetColor(ComicShader::kEdgeColor, {0.0f, 0.0f, 0.0f, 1.0f});
    material.SetVector(Shader::PropertyToID(ComicShader::kScreenResolution),
                       {static_cast<float>(kWidth), static_cast<float>(kHeight), 0.0f, 0.0f});
    material.SetFloat(ComicShader::kBand, 1.0f);
    material.SetFloat(ComicShader::kNegatives, 1.0f);
    RenderTexture blurred(kWidth / 2, kHeight / 2, 0);
    auto edges = std::make_shared<RenderTexture>(kWidth / 2, kHeight / 2, 0);
    RenderTexture destination(kWidth, kHeight, 0);
    material.SetRenderTexture(Shader::PropertyToID(ComicShader::kSmooth), edges);
    // The inputs of a pass run alone.
    (void)ComicShader::Blit(*source, blurred, material, ComicShader::kBlurPass);
    (void)ComicShader::Blit(*source, *edges, material, ComicShader::kEdgePass);
    // Argument: which passes, as bits (1 the blur, 2 the edges, 4 the composition; 7 the whole frame).
    const auto passes = state.range(0);
    for (auto _ : state)
    {
        if ((passes & 1) != 0)
            (void)ComicShader::Blit(*source, blurred, material, ComicShader::kBlurPass);
        if ((passes & 2) != 0)
            (void)ComicShader::Blit(*source, *edges, material, ComicShader::kEdgePass);
        if ((passes & 4) != 0)
            (void)ComicShader::Blit(blurred, destination, material, ComicShader::kComposePass);
        benchmark::DoNotOptimize(destination.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kWidth) * kHeight * 4);
}
BENCHMARK(ComicFilterFrame)->Arg(7)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void ComicFilterMemcpy(benchmark::State& state)
{
    const auto source = Picture();
    std::vector<Color32> destination(source->Pixels().size());
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source->Pixels().data(), destination.size() * sizeof(Color32));
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kWidth) * kHeight * 4);
}
BENCHMARK(ComicFilterMemcpy)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
