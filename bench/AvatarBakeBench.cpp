// The bake of a 12-part avatar (12 skinned parts of 800 triangles on a 15-joint skeleton, each with its own
// 256 x 256 base colour texture, packed into one atlas): the atlas layout, the mesh bake and the texture bake timed
// apart. Each iteration's results are dropped at once; the live counts of meshes, materials and textures must be
// the baseline plus one atlas set while a result is held and the baseline once it is gone, or the run fails.

#include "avatar/AvatarOptimize.h"
#include "engine/AppInfo.h"
#include "engine/Blit.h"
#include "engine/GameObject.h"
#include "engine/LiveCount.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using Ruvadi::Avatar::AvatarOptimize;
namespace Engine = Ruvadi::Engine;

constexpr int kParts = 12;
constexpr int kJoints = 15;
constexpr int kGrid = 20; // 20 x 20 quads: 800 triangles a part

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

struct Avatar
{
    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), NoFirstScene(), Engine::DeviceInfo{}};
    std::shared_ptr<const Engine::Shader> Character =
        std::make_shared<Engine::Shader>(std::string(Engine::AvatarShaders::kCharacter));
    std::shared_ptr<Engine::Material> Conv = std::make_shared<Engine::Material>(
        std::make_shared<Engine::Shader>(std::string(Engine::AvatarShaders::kAvatarToCharacter)));
    std::shared_ptr<Engine::Material> Gen = std::make_shared<Engine::Material>(
        std::make_shared<Engine::Shader>(std::string(Engine::AvatarShaders::kGenerateTexture)));
    Engine::Transform* Root = nullptr;
    std::vector<Engine::Transform*> Joints;
    std::vector<Engine::SkinnedMeshRenderer*> Renderers;
    std::vector<std::shared_ptr<Engine::Material>> Materials;

    Avatar()
    {
        Root = &Runtime.CreateObject("Root").GetTransform();
        Engine::Transform* parent = Root;
        for (int j = 0; j < kJoints; ++j)
        {
            Engine::Transform& joint = Runtime.CreateObject("Joint" + std::to_string(j)).GetTransform();
            joint.SetParent(parent);
            joint.LocalPosition = {0.0f, 0.1f, 0.0f};
            Joints.push_back(&joint);
            parent = &joint;
        }
        auto mask = std::make_shared<Engine::Texture2D>(1, 1);
        for (int p = 0; p < kParts; ++p)
        {
            Engine::GameObject& object = Runtime.CreateObject("Part" + std::to_string(p));
            object.GetTransform().SetParent(Root);
            auto& renderer = object.AddComponent<Engine::SkinnedMeshRenderer>();
            renderer.SetSharedMesh(PartMesh(p));
            renderer.Bones = {Joints[static_cast<std::size_t>(p)], Joints[static_cast<std::size_t>(p + 1)]};
            Renderers.push_back(&renderer);

            auto texture = std::make_shared<Engine::Texture2D>(256, 256);
            texture->SetPixels32(256, 256, std::vector<Engine::Color32>(256 * 256, Engine::Color32{200, 60, 40, 255}));
            auto material = std::make_shared<Engine::Material>(Character);
            material->SetTexture("_MainTex", texture);
            material->SetTexture("_RGBMask", mask);
            material->SetColor("_Color", Engine::Color::White());
            material->SetColor("_RColor", Engine::Color::White());
            material->SetColor("_GColor", Engine::Color::White());
            material->SetColor("_BColor", Engine::Color::White());
            material->SetFloat("_RGBToggle", 1.0f);
            renderer.SetSharedMaterials({material});
            Materials.push_back(material);
        }
    }

    static std::shared_ptr<Engine::Mesh> PartMesh(int part)
    {
        auto mesh = std::make_shared<Engine::Mesh>("Part" + std::to_string(part));
        std::vector<Engine::Vector3> vertices;
        std::vector<Engine::Vector2> uvs;
        std::vector<Engine::BoneWeight> weights;
        for (int y = 0; y <= kGrid; ++y)
        {
            for (int x = 0; x <= kGrid; ++x)
            {
                const float u = static_cast<float>(x) / kGrid;
                const float v = static_cast<float>(y) / kGrid;
                vertices.push_back({u, v + static_cast<float>(part) * 0.1f, 0.0f});
                uvs.push_back({u, v});
                Engine::BoneWeight weight;
                weight.BoneIndex = {0, 1, 0, 0};
                weight.Weight = {1.0f - v, v, 0.0f, 0.0f};
                weights.push_back(weight);
            }
        }
        std::vector<std::uint32_t> indices;
        for (int y = 0; y < kGrid; ++y)
        {
            for (int x = 0; x < kGrid; ++x)
            {
                const auto i = static_cast<std::uint32_t>(y * (kGrid + 1) + x);
                const auto up = i + static_cast<std::uint32_t>(kGrid + 1);
                indices.insert(indices.end(), {i, up, i + 1, i + 1, up, up + 1});
            }
        }
        mesh->SetVertices(std::move(vertices));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        mesh->SetBoneWeights(std::move(weights));
        mesh->UploadMeshData(false);
        return mesh;
    }

    AvatarOptimize::OptimizationJob Job() const
    {
        AvatarOptimize::OptimizationJob job;
        job.Runtime = const_cast<Engine::Runtime*>(&Runtime);
        job.Root = Root;
        job.Renderers = Renderers;
        job.RendererMaterials = Materials;
        job.ConvMaterial = Conv;
        job.GenTextureMtrl = Gen;
        job.CharacterShader = Character;
        return job;
    }
};

Avatar& TheAvatar()
{
    static Avatar avatar;
    return avatar;
}

void BM_BakeLayout(benchmark::State& state)
{
    const Avatar& avatar = TheAvatar();
    for (auto _ : state)
    {
        auto layout = AvatarOptimize::GetAtlasLayouts(avatar.Materials);
        benchmark::DoNotOptimize(layout);
    }
    state.counters["atlases"] = static_cast<double>(AvatarOptimize::GetAtlasLayouts(avatar.Materials).size());
}
BENCHMARK(BM_BakeLayout)->Unit(benchmark::kMicrosecond);

void BM_BakeMeshes(benchmark::State& state)
{
    Avatar& avatar = TheAvatar();
    std::vector<AvatarOptimize::RectInt> rects;
    const auto layouts = AvatarOptimize::GetAtlasLayouts(avatar.Materials);
    for (const auto& slot : layouts.front().AtlasTextures)
        rects.push_back(slot.Bound);
    const auto baseline = Engine::LiveCounts::Now();
    std::size_t vertices = 0;
    for (auto _ : state)
    {
        std::vector<Engine::Transform*> bones;
        auto mesh = AvatarOptimize::BakeMeshes(avatar.Renderers, bones, rects, avatar.Root);
        vertices = mesh->DeviceVertices().size();
        if (Engine::LiveCounts::Now().Meshes != baseline.Meshes + 1)
            state.SkipWithError("the mesh bake left an intermediate mesh behind");
        benchmark::DoNotOptimize(mesh);
    }
    if (Engine::LiveCounts::Now() != baseline)
        state.SkipWithError("the mesh bake's live counts are not back to the baseline");
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BakeMeshes)->Unit(benchmark::kMillisecond);

void BM_BakeTextures(benchmark::State& state)
{
    Avatar& avatar = TheAvatar();
    const auto baseline = Engine::LiveCounts::Now();
    for (auto _ : state)
    {
        auto job = avatar.Job();
        AvatarOptimize::ExecuteMaterialJob(job);
        const auto held = Engine::LiveCounts::Now();
        // One atlas set: one material and its base colour atlas; no render target left.
        if (job.MaterialResult.CreatedMaterials.size() != 1 || held.Materials != baseline.Materials + 1 ||
            held.Textures != baseline.Textures + 1 || held.RenderTextures != baseline.RenderTextures)
            state.SkipWithError("the texture bake did not hold exactly one atlas set");
        benchmark::DoNotOptimize(job);
    }
    if (Engine::LiveCounts::Now() != baseline)
        state.SkipWithError("the texture bake's live counts are not back to the baseline");
}
BENCHMARK(BM_BakeTextures)->Unit(benchmark::kMillisecond);

void BM_BakeWhole(benchmark::State& state)
{
    Avatar& avatar = TheAvatar();
    const auto baseline = Engine::LiveCounts::Now();
    for (auto _ : state)
    {
        auto job = avatar.Job();
        AvatarOptimize::ExecuteMaterialJob(job);
        AvatarOptimize::PerformMeshBake(job);
        const auto held = Engine::LiveCounts::Now();
        if (job.MeshResult.FinalObjects.size() != 1 || held.Materials != baseline.Materials + 1 ||
            held.Textures != baseline.Textures + 1 || held.Meshes != baseline.Meshes + 1)
            state.SkipWithError("the bake did not hold exactly one atlas set");
        for (Engine::GameObject* baked : job.MeshResult.FinalObjects)
            avatar.Runtime.Destroy(*baked);
    }
    if (Engine::LiveCounts::Now() != baseline)
        state.SkipWithError("the bake's live counts are not back to the baseline");
}
BENCHMARK(BM_BakeWhole)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
