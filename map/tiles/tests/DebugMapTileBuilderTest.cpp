#include "map/tiles/DebugMapTileBuilder.h"

#include "map/tiles/tests/TileBuilderTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;

TEST(DebugMapTileBuilder, CoversTheTileWithOneFlatSquare)
{
    TileBuilderScene scene;
    auto& builder = scene.Template().AddComponent<DebugMapTileBuilder>();
    EXPECT_EQ(builder.UsesLayer(), LayerKind::LAYER_UNDEFINED);
    EXPECT_EQ(builder.UsesLayerInternal(), MapLayerInternal::UNDEFINED);
    auto tile = TileMaker().Make();
    EXPECT_TRUE(builder.OnBuild(*tile, scene.TileRoot()).IsNone());
    ASSERT_EQ(scene.TileRoot().Children().size(), 1u);
    const Engine::Transform& square = *scene.TileRoot().Children()[0];
    EXPECT_EQ(square.LocalPosition, Vector3(0.5f, 0.0f, 0.5f));
    const auto* renderer = square.Owner().GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The square's corners in the tile: the whole unit square, flat.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    const Engine::Matrix4x4 toTile = square.LocalToWorldMatrix();
    for (const Vector3 v : renderer->GetMesh()->DeviceVertices())
    {
        const Vector3 p = toTile.MultiplyPoint(v);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
        EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    }
    EXPECT_NEAR(minX, 0.0f, 1e-5f);
    EXPECT_NEAR(maxX, 1.0f, 1e-5f);
    EXPECT_NEAR(minZ, 0.0f, 1e-5f);
    EXPECT_NEAR(maxZ, 1.0f, 1e-5f);
}

} // namespace
} // namespace Ruvadi::Map::Tiles
