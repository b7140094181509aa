/*
 * Checks how a mesh stores blend shapes, how a skinned renderer mixes them by weight, and how a
 * cloth limits its own blend weight. The fixture builds a two-vertex mesh and a renderer that
 * draws it; the tests add shapes afterwards. Refusals are checked by the return value and, for
 * some, by the lines logged.
 */
#include "engine/Cloth.h"
#include "engine/Mesh.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace Ruvadi::Engine
{
namespace
{

class BlendShapeTest : public TestRuntime
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since Runtime is used below.
        TestRuntime::SetUp();
        Face = std::make_shared<Mesh>("Face");
        Face->SetVertices({{0, 0, 0}, {1, 0, 0}});
        Face->UploadMeshData(false);
        Renderer = &Runtime->CreateObject("Head").AddComponent<SkinnedMeshRenderer>();
        // The mesh is handed over before it has any shape, so the renderer must also accept
        // weights for shapes added later.
        Renderer->SetSharedMesh(Face);
    }
    std::shared_ptr<Mesh> Face;
    SkinnedMeshRenderer* Renderer = nullptr;
};

TEST_F(BlendShapeTest, ShapesAreFoundByNameAndIndexAndDuplicatesOrWrongLengthsAreRefused)
{
    EXPECT_EQ(Face->AddBlendShape("Morph.Nose_Long", {{0, 0, 1}, {0, 0, 1}}), 0);
    EXPECT_EQ(Face->AddBlendShape("Smile", {{0, 1, 0}, {0, 1, 0}}), 1);
    EXPECT_EQ(Face->AddBlendShape("Smile", {{0, 1, 0}, {0, 1, 0}}), -1);
    EXPECT_EQ(Face->AddBlendShape("Frown", {{0, 1, 0}}), -1);
    EXPECT_EQ(LinesContaining("exists already"), 1);
    EXPECT_EQ(LinesContaining("1 offsets for 2 vertices"), 1);
    EXPECT_EQ(Face->BlendShapeCount(), 2);
    EXPECT_EQ(Face->GetBlendShapeIndex("Smile"), 1);
    // A refused shape leaves nothing behind: its name is not found, and the count above stays at
    // 2.
    EXPECT_EQ(Face->GetBlendShapeIndex("Frown"), -1);
    EXPECT_EQ(Face->GetBlendShapeName(0), "Morph.Nose_Long");
    EXPECT_EQ(Face->GetBlendShapeName(7), "");
}

TEST_F(BlendShapeTest, WeightsMixTheOffsetsInAndBadIndicesOrWeightsAreRefused)
{
    ASSERT_EQ(Face->AddBlendShape("Up", {{0, 2, 0}, {0, 2, 0}}), 0);
    ASSERT_EQ(Face->AddBlendShape("Out", {{0, 0, 4}, {0, 0, 0}}), 1);
    EXPECT_TRUE(Renderer->SetBlendShapeWeight(0, 50.0f));
    EXPECT_TRUE(Renderer->SetBlendShapeWeight(1, 25.0f));
    EXPECT_FALSE(Renderer->SetBlendShapeWeight(2, 10.0f));
    EXPECT_FALSE(Renderer->SetBlendShapeWeight(-1, 10.0f));
    EXPECT_FALSE(Renderer->SetBlendShapeWeight(0, std::numeric_limits<float>::quiet_NaN()));
    // Indices 2 and -1 account for both lines; the NaN is refused without this message and leaves
    // the weight at 50.
    EXPECT_EQ(LinesContaining("out of bounds"), 2);
    EXPECT_FLOAT_EQ(Renderer->GetBlendShapeWeight(0), 50.0f);
    EXPECT_FLOAT_EQ(Renderer->GetBlendShapeWeight(9), 0.0f);
    const auto vertices = Renderer->BlendedVertices();
    ASSERT_EQ(vertices.size(), 2u);
    // Weights are percentages of the offsets: (0, 0, 0) + 0.5 * (0, 2, 0) + 0.25 * (0, 0, 4) = (0,
    // 1, 1). The second vertex has no offset in "Out" and moves only up.
    EXPECT_EQ(vertices[0], Vector3(0, 1, 1));
    EXPECT_EQ(vertices[1], Vector3(1, 1, 0));
    // Another mesh starts every weight at 0.
    Renderer->SetSharedMesh(Face);
    // The reset happens even though the mesh set is the one already in use.
    EXPECT_FLOAT_EQ(Renderer->GetBlendShapeWeight(0), 0.0f);
}

TEST_F(BlendShapeTest, AClothsBlendWeightIsClampedAndANonFiniteOneRefused)
{
    auto& cloth = Runtime->CreateObject("Cape").AddComponent<Cloth>();
    EXPECT_FLOAT_EQ(cloth.BlendWeight(), 1.0f);
    EXPECT_TRUE(cloth.SetBlendWeight(0.25f));
    EXPECT_FLOAT_EQ(cloth.BlendWeight(), 0.25f);
    EXPECT_TRUE(cloth.SetBlendWeight(3.0f));
    EXPECT_FLOAT_EQ(cloth.BlendWeight(), 1.0f);
    // Infinity is not clamped as 3.0 was. Both leave the weight at 1, so the return value is what
    // tells them apart.
    EXPECT_FALSE(cloth.SetBlendWeight(std::numeric_limits<float>::infinity()));
    EXPECT_FLOAT_EQ(cloth.BlendWeight(), 1.0f);
}

} // namespace
} // namespace Ruvadi::Engine
