/*
 * Checks the bake that merges an avatar's skinned parts into shared atlas materials and one mesh
 * per atlas. An OptimizationJob carries the data: ExecuteMaterialJob packs RendererMaterials into
 * atlases and fills MaterialResult, and PerformMeshBake then uses that result with Renderers to
 * build the final objects, so the material step has to come first. PrepareMeshJob and
 * RestoreAfterMeshJob go around the mesh step when the avatar stands somewhere in a scene. Other
 * tests call the layout, coordinate, eligibility and mesh helpers directly. Part textures are
 * solid colours, so one pixel tells which part landed in a place.
 */
#include "avatar/AvatarOptimize.h"

#include "engine/AppInfo.h"
#include "engine/Blit.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::Avatar
{
namespace
{

using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;
using Rect = AvatarOptimize::RectInt;

std::shared_ptr<Engine::Texture2D> Solid(int width, int height, Color32 color, const char* name = "part")
{
    auto texture = std::make_shared<Engine::Texture2D>(width, height);
    // Both sizes are widened before the multiplication, so the product is formed in size_t and not
    // in int. The largest texture here, 2048 x 1024, needs 2,097,152 pixels.
    texture->SetPixels32(
        width, height, std::vector<Color32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color));
    texture->SetName(name);
    return texture;
}

// A pixel of a texture counted from the bottom row, as atlas slots are placed.
Color32 PixelFromBottom(const Engine::Texture2D& texture, int x, int y)
{
    // GetPixel counts rows from the top. In an atlas 1024 high, y = 0 reads row 1023 and y = 300
    // reads row 723.
    return texture.GetPixel(x, texture.Height() - 1 - y);
}

class AvatarOptimizeTest : public testing::Test
{
protected:
    // The mask, the white channel colours and the zero toggle are all neutral, so an expected
    // colour depends only on the main texture and the tint: texture times tint, channel by
    // channel.
    std::shared_ptr<Engine::Material> PartMaterial(std::shared_ptr<Engine::Texture2D> main,
                                                   Engine::Color tint = Engine::Color::White())
    {
        auto material = std::make_shared<Engine::Material>(m_characterShader);
        material->SetTexture("_MainTex", std::move(main));
        material->SetTexture("_RGBMask", m_noMask);
        material->SetColor("_Color", tint);
        material->SetColor("_RColor", Engine::Color::White());
        material->SetColor("_GColor", Engine::Color::White());
        material->SetColor("_BColor", Engine::Color::White());
        material->SetFloat("_RGBToggle", 0.0f);
        return material;
    }

    // A skinned part: a triangle of the given vertices on an object under parent, its bones as given.
    Engine::SkinnedMeshRenderer& Skinned(const char* name, Engine::Transform* parent, std::vector<Vector3> vertices,
                                         std::vector<Engine::Transform*> bones, std::vector<Engine::BoneWeight> weights)
    {
        Engine::GameObject& object = m_runtime.CreateObject(name);
        object.GetTransform().SetParent(parent);
        auto mesh = std::make_shared<Engine::Mesh>(name);
        // Taken before the vertices are moved away; the coordinates and indices below still need
        // the count.
        const std::size_t count = vertices.size();
        mesh->SetVertices(std::move(vertices));
        // Every vertex points at the middle of its texture, so after the bake its coordinate is
        // the middle of the part's slot.
        mesh->SetUVs(std::vector<Vector2>(count, Vector2(0.5f, 0.5f)));
        std::vector<std::uint32_t> indices;
        // Each vertex is used once and in order, so the vertex count must be a multiple of three.
        for (std::uint32_t i = 0; i < count; ++i)
            indices.push_back(i);
        mesh->SetTriangles(std::move(indices));
        mesh->SetBoneWeights(std::move(weights));
        // Uploaded once all the data is set. The mesh bake test still adds a blend shape to such a
        // mesh afterwards.
        mesh->UploadMeshData(false);
        auto& renderer = object.AddComponent<Engine::SkinnedMeshRenderer>();
        renderer.SetSharedMesh(mesh);
        // Bone weights index into this list. Null entries are allowed and keep their place, so the
        // indices after them do not shift.
        renderer.Bones = std::move(bones);
        return renderer;
    }

    Engine::Transform& Joint(const char* name, Engine::Transform* parent, Vector3 position)
    {
        Engine::GameObject& object = m_runtime.CreateObject(name);
        object.GetTransform().SetParent(parent);
        // The position is local, so world positions add up along the parents: a joint at x = 1
        // below one at x = 5 stands at 6.
        object.GetTransform().LocalPosition = position;
        return object.GetTransform();
    }

    // Fills in only what the tests share. The root, the renderers and their materials are left to
    // each test, and a job without renderers is a valid case too.
    AvatarOptimize::OptimizationJob Job()
    {
        AvatarOptimize::OptimizationJob job;
        job.Runtime = &m_runtime;
        job.ConvMaterial = m_conv;
        job.GenTextureMtrl = m_gen;
        job.CharacterShader = m_characterShader;
        return job;
    }

    // A mask that tints nothing.
    std::shared_ptr<Engine::Texture2D> m_noMask = Solid(1, 1, {0, 0, 0, 0}, "mask");
    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::shared_ptr<const Engine::Shader> m_characterShader =
        std::make_shared<Engine::Shader>(std::string(Engine::AvatarShaders::kCharacter));
    // Shared by every job of a test and written to during a bake, which is why a test checks that
    // no part texture stays behind in it.
    std::shared_ptr<Engine::Material> m_conv = std::make_shared<Engine::Material>(
        std::make_shared<Engine::Shader>(std::string(Engine::AvatarShaders::kAvatarToCharacter)));
    std::shared_ptr<Engine::Material> m_gen = std::make_shared<Engine::Material>(
        std::make_shared<Engine::Shader>(std::string(Engine::AvatarShaders::kGenerateTexture)));
};

// One placement with its atlas number added, so that the nested layout result can be compared as a
// flat list.
struct Slot
{
    int Atlas;
    int Material;
    Rect Bound;
};

struct LayoutCase
{
    const char* What;
    std::vector<std::pair<int, int>> Sizes; // width, height per material; 0 x 0 for a material without texture
    std::vector<Slot> Expected;             // in placement order, atlas by atlas
};

// Slots fill a column upwards before moving right: four 512s go to (0, 0), (0, 512), (512, 0) and
// (512, 512) of a 1024 square, and the fifth opens a new atlas. Scaling keeps the proportions, so
// 2048 x 1024 is halved to 1024 x 512.
TEST_F(AvatarOptimizeTest, AtlasLayoutPacksWidestFirstIntoAsFewAtlasesAsItCan)
{
    // Each expected slot reads as atlas, material, then x, y, width and height. The material
    // number is the index in the input list, not the place in the sorted order.
    const LayoutCase cases[] = {
        {"four 512s share one atlas and a fifth starts another",
         {{512, 512}, {512, 512}, {512, 512}, {512, 512}, {512, 512}},
         {{0, 0, {0, 0, 512, 512}},
          {0, 1, {0, 512, 512, 512}},
          {0, 2, {512, 0, 512, 512}},
          {0, 3, {512, 512, 512, 512}},
          {1, 4, {0, 0, 512, 512}}}},
        {"a 1024 fills the first atlas",
         {{256, 256}, {1024, 1024}},
         {{0, 1, {0, 0, 1024, 1024}}, {1, 0, {0, 0, 256, 256}}}},
        {"no texture takes a 16 x 16 slot", {{0, 0}}, {{0, 0, {0, 0, 16, 16}}}},
        {"widths 256, 1024, 512 place as 1024, 512, 256",
         {{256, 256}, {1024, 1024}, {512, 512}},
         {{0, 1, {0, 0, 1024, 1024}}, {1, 2, {0, 0, 512, 512}}, {1, 0, {0, 512, 256, 256}}}},
        {"equal widths keep material order",
         {{512, 256}, {512, 512}},
         {{0, 0, {0, 0, 512, 256}}, {0, 1, {0, 256, 512, 512}}}},
        {"larger than an atlas is scaled into the largest slot that fits",
         {{2048, 1024}, {256, 256}},
         {{0, 0, {0, 0, 1024, 512}}, {0, 1, {0, 512, 256, 256}}}},
    };
    for (const LayoutCase& c : cases)
    {
        std::vector<std::shared_ptr<Engine::Material>> materials;
        for (const auto& [width, height] : c.Sizes)
        {
            // A width of 0 stands for a material that has the character shader but no main
            // texture.
            materials.push_back(width == 0 ? std::make_shared<Engine::Material>(m_characterShader)
                                           : PartMaterial(Solid(width, height, {255, 0, 0, 255})));
        }
        const auto atlases = AvatarOptimize::GetAtlasLayouts(materials);
        std::vector<Slot> slots;
        for (std::size_t a = 0; a < atlases.size(); ++a)
        {
            for (const auto& placed : atlases[a].AtlasTextures)
                slots.push_back({static_cast<int>(a), placed.MaterialIndex, placed.Bound});
        }
        // Stops the test on a different count, since the loop below indexes Expected by the
        // position in slots.
        ASSERT_EQ(slots.size(), c.Expected.size()) << c.What;
        for (std::size_t i = 0; i < slots.size(); ++i)
        {
            EXPECT_EQ(slots[i].Atlas, c.Expected[i].Atlas) << c.What << " slot " << i;
            EXPECT_EQ(slots[i].Material, c.Expected[i].Material) << c.What << " slot " << i;
            EXPECT_EQ(slots[i].Bound, c.Expected[i].Bound) << c.What << " slot " << i;
        }
    }
}

// Each coordinate is first wrapped into 0 to 1, then scaled by the slot and divided by the atlas
// size of 1024. In the first case u = 1.25 wraps to 0.25 and gives (512 + 0.25 * 512) / 1024 =
// 0.625; v = -0.25 wraps to 0.75 and gives 384 / 1024 = 0.375.
TEST(AvatarOptimizeUv, TextureCoordinatesWrapIntoTheirSlot)
{
    struct Case
    {
        Vector2 Uv;
        Rect Slot;
        Vector2 Expected;
    };
    const Case cases[] = {
        {{1.25f, -0.25f}, {512, 0, 512, 512}, {0.625f, 0.375f}},
        {{0.0f, 1.0f}, {0, 0, 1024, 1024}, {0.0f, 0.0f}},
        {{-2.5f, 0.5f}, {0, 512, 256, 256}, {0.125f, 0.625f}},
        // A slot of another height scales v by its own height.
        {{0.5f, 0.5f}, {0, 256, 512, 256}, {0.25f, 0.375f}},
    };
    for (const Case& c : cases)
    {
        const Vector2 uv = AvatarOptimize::RemapUV(c.Uv, c.Slot);
        EXPECT_FLOAT_EQ(uv.x, c.Expected.x) << c.Uv.x << ", " << c.Uv.y;
        EXPECT_FLOAT_EQ(uv.y, c.Expected.y) << c.Uv.x << ", " << c.Uv.y;
    }
    // Adding 1 to -1e-9 rounds to exactly 1.0 in float, which is outside the range and would point
    // past the slot. The result has to be 0 instead.
    EXPECT_FLOAT_EQ(AvatarOptimize::mod(-1e-9f, 1.0f), 0.0f);
    // Here the sum, about 0.9999, can be held in a float and must stay below 1.
    EXPECT_LT(AvatarOptimize::mod(-1e-4f, 1.0f), 1.0f);
}

TEST_F(AvatarOptimizeTest, EligibilityRefusesAllButOneCharacterMaterialWithTriangles)
{
    const std::vector<std::int32_t> triangles = {0, 1, 2};
    const std::vector<std::int32_t> none;
    auto cosmic = std::make_shared<Engine::Material>(
        std::make_shared<Engine::Shader>(std::string(Engine::AvatarShaders::kCosmic)));
    auto unlit = std::make_shared<Engine::Material>(std::make_shared<Engine::Shader>("RUVADI/Unlit"));
    auto shaderless = std::make_shared<Engine::Material>("Bare");
    auto character = PartMaterial(Solid(4, 4, {1, 2, 3, 255}));
    struct Case
    {
        const char* What;
        std::vector<std::shared_ptr<Engine::Material>> Materials;
        // Null stands for a part without a triangle list. It is passed on as a count of 0, just
        // like the empty list.
        const std::vector<std::int32_t>* Triangles;
        bool Eligible;
    };
    const Case cases[] = {
        {"no material", {}, &triangles, false},
        {"no triangle list", {character}, nullptr, false},
        {"an empty triangle list", {character}, &none, false},
        {"a null material", {nullptr}, &triangles, false},
        {"a material without shader", {shaderless}, &triangles, false},
        {"the cosmic shader", {cosmic}, &triangles, false},
        {"another shader", {unlit}, &triangles, false},
        {"two materials", {character, character}, &triangles, false},
        {"one character material", {character}, &triangles, true},
    };
    for (const Case& c : cases)
    {
        // A new object for each case, so no materials carry over from the one before.
        auto& renderer = m_runtime.CreateObject("Part").AddComponent<Engine::SkinnedMeshRenderer>();
        renderer.SetSharedMaterials(c.Materials);
        EXPECT_EQ(AvatarOptimize::CanOptimizeRenderer(&renderer, c.Triangles != nullptr ? c.Triangles->size() : 0),
                  c.Eligible)
            << c.What;
    }
    // The triangle count is valid here, so the refusal can only come from the null renderer.
    EXPECT_FALSE(AvatarOptimize::CanOptimizeRenderer(nullptr, triangles.size()));
}

TEST_F(AvatarOptimizeTest, TextureBakeKeepsANonSquareSlotToItsOwnRectangle)
{
    // Equal widths keep material order: the 512 x 256 red at (0, 0), the 256 x 256 green above it at (0, 256).
    auto red = PartMaterial(Solid(512, 256, {255, 0, 0, 255}));
    // The tint halves red, which this green has none of, so the part itself is unchanged. If the
    // tint leaked into the other part, its red of 255 would drop to about 128.
    auto green = PartMaterial(Solid(256, 256, {0, 255, 0, 255}), Engine::Color(0.5f, 1.0f, 1.0f, 1.0f));
    auto job = Job();
    job.RendererMaterials = {red, green};
    AvatarOptimize::ExecuteMaterialJob(job);

    const auto& result = job.MaterialResult;
    ASSERT_EQ(result.CreatedMaterials.size(), 1U);
    // A reference into the job's result, so the job has to stay alive while it is read.
    const auto& baked = *result.CreatedMaterials[0];
    EXPECT_EQ(baked.Name(), "OptimizedBody");
    EXPECT_EQ(baked.ShaderName(), Engine::AvatarShaders::kCharacter);
    const auto atlas = baked.GetTexture("_MainTex");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Width(), 1024);
    EXPECT_EQ(atlas->Name(), "AvatarOptimize_CreateCharacterMtrl_finalBaseTexture");
    EXPECT_TRUE(atlas->IsCompressed());
    EXPECT_EQ(PixelFromBottom(*atlas, 100, 100), (Color32{255, 0, 0, 255}));
    // Row 300 is 44 rows into the green slot, which starts at row 256.
    EXPECT_EQ(PixelFromBottom(*atlas, 100, 300), (Color32{0, 255, 0, 255}));
    // The red slot is 256 high: the space to the right of the green one is left as it was.
    EXPECT_NE(PixelFromBottom(*atlas, 400, 300), (Color32{255, 0, 0, 255}));
    // Materials 0 and 1 both lead to the single created material, number 0.
    EXPECT_EQ(result.MaterialRemap, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
    // Without any emission or MROH texture there are no such atlases.
    EXPECT_EQ(baked.GetTexture("_EmissionMap"), nullptr);
    EXPECT_EQ(baked.GetTexture("_MROMap"), nullptr);
    // The content materials keep no part texture once the bake is done.
    EXPECT_EQ(m_conv->GetTexture("_BaseTex"), nullptr);
}

TEST_F(AvatarOptimizeTest, TextureBakeTintsTheBaseColourAndCopiesMrohAndEmission)
{
    // The wider texture is placed first, so this part gets the slot at (0, 0) and the 32 x 32 one
    // goes above it at row 32.
    auto material = PartMaterial(Solid(64, 32, {200, 100, 50, 255}), Engine::Color(0.5f, 1.0f, 1.0f, 1.0f));
    material->SetTexture("_MROMap", Solid(64, 32, {10, 20, 30, 255}));
    auto plain = PartMaterial(Solid(32, 32, {0, 0, 255, 255}));
    // Far larger than the slot on purpose. The main texture alone decides the slot size, so the
    // emission is scaled down to 64 x 32 and must not spill over its neighbours.
    material->SetTexture("_EmissionMap", Solid(2048, 1024, {9, 9, 9, 255}));
    auto job = Job();
    job.RendererMaterials = {material, plain};
    AvatarOptimize::ExecuteMaterialJob(job);
    ASSERT_EQ(job.MaterialResult.CreatedMaterials.size(), 1U);
    const auto& baked = *job.MaterialResult.CreatedMaterials[0];
    const auto base = baked.GetTexture("_MainTex");
    const auto mroh = baked.GetTexture("_MROMap");
    const auto emission = baked.GetTexture("_EmissionMap");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(mroh, nullptr);
    ASSERT_NE(emission, nullptr);
    // Only red is tinted: 200 * 0.5 = 100, while 100 and 50 are multiplied by 1.
    EXPECT_EQ(PixelFromBottom(*base, 10, 10), (Color32{100, 100, 50, 255}));
    EXPECT_EQ(PixelFromBottom(*mroh, 10, 10), (Color32{10, 20, 30, 255}));
    // These channels are data and not colours; an sRGB conversion on sampling would shift their
    // values.
    EXPECT_TRUE(mroh->Linear());
    // The emission copy of the first material fills its 64 x 32 slot; the rest of the atlas is opaque black.
    EXPECT_EQ(PixelFromBottom(*emission, 63, 31), (Color32{9, 9, 9, 255}));
    EXPECT_EQ(PixelFromBottom(*emission, 64, 0), (Color32{0, 0, 0, 255}));
    // Row 40 lies in the slot of the plain material, which has no emission texture, so black is
    // expected there as well.
    EXPECT_EQ(PixelFromBottom(*emission, 0, 40), (Color32{0, 0, 0, 255}));
}

TEST_F(AvatarOptimizeTest, MeshBakeListsTheRootFirstAndRemapsWeightsAndCoordinates)
{
    Engine::Transform& root = Joint("Root", nullptr, {0, 0, 0});
    Engine::Transform& hips = Joint("Hips", &root, {0, 1, 0});
    Engine::Transform& hand = Joint("Hand", &hips, {1, 0, 0});
    // Indices refer to the renderer's own bone list, not to the skeleton. Only the first influence
    // has any weight; the other three are unused.
    Engine::BoneWeight toHips;
    toHips.BoneIndex = {0, 0, 0, 0};
    toHips.Weight = {1, 0, 0, 0};
    Engine::BoneWeight toHand;
    toHand.BoneIndex = {2, 0, 0, 0};
    toHand.Weight = {1, 0, 0, 0};
    // The null bone in the middle must be left out of the merged list without disturbing the hand,
    // which stays the vest's bone 2.
    auto& vest =
        Skinned("Vest", &root, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {&hips, nullptr, &hand}, {toHips, toHips, toHand});
    vest.Owner().GetTransform().LocalPosition = {2, 0, 0};
    // Moves only the first vertex, by 1 along z. A weight of 50 out of 100 makes that 0.5.
    const int shape = vest.SharedMesh()->AddBlendShape("Wide", {{0, 0, 1}, {0, 0, 0}, {0, 0, 0}});
    vest.SetBlendShapeWeight(shape, 50.0f);
    // The same weights mean another bone here: index 0 of the cap's list is the hand. This catches
    // a bake that copies indices without remapping them.
    auto& cap = Skinned("Cap", &root, {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {&hand}, {toHips, toHips, toHips});

    std::vector<Engine::Transform*> bones;
    // One slot per renderer, in the same order. The hand is used by both parts but may appear only
    // once in the merged bones.
    const auto mesh = AvatarOptimize::BakeMeshes({&vest, &cap}, bones, {{0, 0, 512, 512}, {512, 0, 256, 256}}, &root);
    EXPECT_EQ(bones, (std::vector<Engine::Transform*>{&root, &hips, &hand}));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "AvatarOptimize_BakeMesh_Final");
    // The mesh can't be read back through the normal route, so the checks below look at the device
    // copies.
    EXPECT_FALSE(mesh->IsReadable());
    const auto& vertices = mesh->DeviceVertices();
    ASSERT_EQ(vertices.size(), 6U);
    // The vest sits at (2, 0, 0); its blend shape is baked in at half weight.
    EXPECT_FLOAT_EQ(vertices[0].x, 2.0f);
    EXPECT_FLOAT_EQ(vertices[0].z, 0.5f);
    EXPECT_FLOAT_EQ(vertices[1].x, 3.0f);
    // Vertex 4 is the cap's second one, because the vest's three vertices come first.
    EXPECT_FLOAT_EQ(vertices[4].z, 1.0f);
    const auto& uvs = mesh->DeviceUVs();
    ASSERT_EQ(uvs.size(), 6U);
    // The middle of each slot: 256 / 1024 = 0.25 for the vest, and (512 + 128) / 1024 = 0.625 by
    // 128 / 1024 = 0.125 for the cap.
    EXPECT_FLOAT_EQ(uvs[0].x, 0.25f);
    EXPECT_FLOAT_EQ(uvs[3].x, 0.625f);
    EXPECT_FLOAT_EQ(uvs[3].y, 0.125f);
    const auto& weights = mesh->DeviceBoneWeights();
    ASSERT_EQ(weights.size(), 6U);
    EXPECT_EQ(weights[0].BoneIndex[0], 1); // the vest's bone 0 (hips) is the list's 1
    EXPECT_EQ(weights[2].BoneIndex[0], 2); // its bone 2 (hand)
    EXPECT_EQ(weights[3].BoneIndex[0], 2); // the cap's bone 0 is the hand
    const auto& bindPoses = mesh->DeviceBindPoses();
    ASSERT_EQ(bindPoses.size(), 3U);
    // The hand stands at (0, 1, 0) + (1, 0, 0) = (1, 1, 0) in the world. Its bind pose must take
    // that point to the bone's own origin.
    const Vector3 atHand = bindPoses[2].MultiplyPoint({1, 1, 0});
    EXPECT_NEAR(atHand.x, 0.0f, 1e-5f);
    EXPECT_NEAR(atHand.y, 0.0f, 1e-5f);
    EXPECT_EQ(mesh->DeviceIndices().size(), 6U);
}

TEST_F(AvatarOptimizeTest, MeshBakeMakesOneSkinnedObjectPerAtlas)
{
    Engine::Transform& root = Joint("Root", nullptr, {0, 0, 0});
    std::vector<Engine::SkinnedMeshRenderer*> renderers;
    std::vector<std::shared_ptr<Engine::Material>> materials;
    // Five parts of 512 x 512 are one more than an atlas can hold, which forces a second atlas and
    // so a second object.
    for (int i = 0; i < 5; ++i)
    {
        renderers.push_back(&Skinned("Part", &root, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {&root}, {}));
        materials.push_back(PartMaterial(Solid(512, 512, {1, 1, 1, 255})));
    }
    auto job = Job();
    job.Root = &root;
    // Renderers and materials are matched by index, so both lists must keep the same order and
    // length.
    job.Renderers = renderers;
    job.RendererMaterials = materials;
    AvatarOptimize::ExecuteMaterialJob(job);
    AvatarOptimize::PerformMeshBake(job);

    const auto& result = job.MeshResult;
    ASSERT_EQ(result.FinalObjects.size(), 2U);
    ASSERT_EQ(result.ReplaceObjects.size(), 2U);
    // Lists, for each final object, the renderers it takes the place of, grouped by atlas in the
    // order the materials were placed.
    EXPECT_EQ(result.ReplaceObjects[0],
              (std::vector<Engine::SkinnedMeshRenderer*>{renderers[0], renderers[1], renderers[2], renderers[3]}));
    EXPECT_EQ(result.ReplaceObjects[1], (std::vector<Engine::SkinnedMeshRenderer*>{renderers[4]}));
    const Engine::GameObject& second = *result.FinalObjects[1];
    EXPECT_EQ(second.Name(), "OptimizedBody_1");
    EXPECT_EQ(second.Layer(), Engine::LayerMask::NameToLayer("Character"));
    const auto* baked = second.GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(baked->RootBone, &root);
    // The root is both the fixed first entry and the part's only bone, yet it is listed once.
    EXPECT_EQ(baked->Bones, (std::vector<Engine::Transform*>{&root}));
    EXPECT_TRUE(baked->UpdateWhenOffscreen);
    EXPECT_EQ(baked->SharedMaterials(),
              (std::vector<std::shared_ptr<Engine::Material>>{job.MaterialResult.CreatedMaterials[1]}));
    ASSERT_NE(baked->SharedMesh(), nullptr);
    // Three indices: the one triangle of the fifth part, with nothing from the first atlas.
    EXPECT_EQ(baked->SharedMesh()->DeviceIndices().size(), 3U);
}

// With no parts the bake still gives a complete result, so code that reads the first material or
// object finds one. The material has no base atlas, the mesh has no vertices, and the root is
// still in the bone list.
TEST_F(AvatarOptimizeTest, EmptyJobYieldsOneMaterialAndOneEmptyObject)
{
    Engine::Transform& root = Joint("Root", nullptr, {0, 0, 0});
    auto job = Job();
    job.Root = &root;
    AvatarOptimize::ExecuteMaterialJob(job);
    AvatarOptimize::PerformMeshBake(job);
    ASSERT_EQ(job.MaterialResult.CreatedMaterials.size(), 1U);
    EXPECT_EQ(job.MaterialResult.CreatedMaterials[0]->GetTexture("_MainTex"), nullptr);
    ASSERT_EQ(job.MeshResult.FinalObjects.size(), 1U);
    EXPECT_EQ(job.MeshResult.FinalObjects[0]->Name(), "OptimizedBody_0");
    const auto* renderer = job.MeshResult.FinalObjects[0]->GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->SharedMesh(), nullptr);
    EXPECT_TRUE(renderer->SharedMesh()->DeviceVertices().empty());
    EXPECT_EQ(renderer->Bones, (std::vector<Engine::Transform*>{&root}));
}

TEST_F(AvatarOptimizeTest, EverythingTheBakeMadeGoesWithItsResult)
{
    Engine::Transform& root = Joint("Root", nullptr, {0, 0, 0});
    std::vector<Engine::SkinnedMeshRenderer*> renderers;
    std::vector<std::shared_ptr<Engine::Material>> materials;
    for (int i = 0; i < 3; ++i)
    {
        renderers.push_back(&Skinned("Part", &root, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {&root}, {}));
        materials.push_back(PartMaterial(Solid(256, 256, {1, 1, 1, 255})));
        materials.back()->SetTexture("_MROMap", Solid(256, 256, {1, 1, 1, 255}));
    }
    // Taken after the parts are built, so their own meshes, textures and materials are part of the
    // baseline and only what the bake creates shows as a difference.
    const auto baseline = Engine::LiveCounts::Now();
    {
        // The job lives in this inner block so that its results are released before the last
        // comparison.
        auto job = Job();
        job.Root = &root;
        job.Renderers = renderers;
        job.RendererMaterials = materials;
        AvatarOptimize::ExecuteMaterialJob(job);
        AvatarOptimize::PerformMeshBake(job);
        // One atlas set: a material, its base and MROH atlases and one baked mesh; no render target is left.
        const auto during = Engine::LiveCounts::Now();
        EXPECT_EQ(during.Materials, baseline.Materials + 1);
        EXPECT_EQ(during.Textures, baseline.Textures + 2);
        EXPECT_EQ(during.Meshes, baseline.Meshes + 1);
        EXPECT_EQ(during.RenderTextures, baseline.RenderTextures);
        // The final objects belong to the runtime and not to the job. Left alone, their renderers
        // would keep the baked mesh and material alive after the job is gone.
        for (Engine::GameObject* baked : job.MeshResult.FinalObjects)
            m_runtime.Destroy(*baked);
    }
    EXPECT_EQ(Engine::LiveCounts::Now(), baseline);
}

// The order is prepare, bake, restore. Preparing stops the animation, detaches the avatar, moves
// it to the origin and applies the stored pose; restoring puts it back under its parent and starts
// the animation again.
TEST_F(AvatarOptimizeTest, MeshStepBakesAtTheOriginInTheBindPoseAndGivesTheAvatarBack)
{
    Engine::Transform& world = Joint("World", nullptr, {5, 0, 0});
    Engine::Transform& avatar = Joint("Avatar", &world, {1, 0, 0});
    Engine::Transform& root = Joint("Root", &avatar, {0, 0, 0});
    Engine::Transform& hips = Joint("Hips", &root, {0, 3, 0});
    auto& vest = Skinned("Vest", &avatar, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {&hips}, {});
    std::vector<std::string> steps;
    auto job = Job();
    job.Root = &root;
    job.AvatarTransform = &avatar;
    // Differs from the current height of 3, so a y of 1 after preparing shows that the stored pose
    // was applied.
    job.TPoseValues[&hips] = TransformPose{{0, 1, 0}, Engine::Quaternion::Identity(), {1, 1, 1}};
    job.Renderers = {&vest};
    job.RendererMaterials = {PartMaterial(Solid(8, 8, {1, 2, 3, 255}))};
    // Both callbacks write to the same list, so the test can check their order as well as that
    // each ran once.
    job.disableAnim = [&]
    {
        steps.push_back("stop");
    };
    job.enableAnim = [&]
    {
        steps.push_back("start");
    };
    AvatarOptimize::ExecuteMaterialJob(job);

    AvatarOptimize::PrepareMeshJob(job);
    EXPECT_EQ(avatar.Parent(), nullptr);
    EXPECT_FLOAT_EQ(avatar.Position().x, 0.0f);
    EXPECT_FLOAT_EQ(hips.LocalPosition.y, 1.0f);
    AvatarOptimize::PerformMeshBake(job);
    AvatarOptimize::RestoreAfterMeshJob(job);
    EXPECT_EQ(steps, (std::vector<std::string>{"stop", "start"}));
    EXPECT_EQ(avatar.Parent(), &world);
    // The world's 5 plus the avatar's own 1: the local position came back along with the parent.
    EXPECT_FLOAT_EQ(avatar.Position().x, 6.0f);

    // The part was baked where it stands with the avatar at the origin, not at its place in the world.
    ASSERT_EQ(job.MeshResult.BakedMeshes.size(), 1U);
    const auto& vertices = job.MeshResult.BakedMeshes[0]->DeviceVertices();
    ASSERT_EQ(vertices.size(), 3U);
    // The vertex keeps its own x of 1. Baked at the avatar's place in the world, it would be at 7.
    EXPECT_FLOAT_EQ(vertices[1].x, 1.0f);
    // The part lists only the hips, but the root is still put in front of it.
    EXPECT_EQ(job.MeshResult.FinalObjects[0]->GetComponent<Engine::SkinnedMeshRenderer>()->Bones,
              (std::vector<Engine::Transform*>{&root, &hips}));
}

} // namespace
} // namespace Ruvadi::Avatar
