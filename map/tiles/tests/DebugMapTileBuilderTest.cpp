/*
 * Builds one debug tile and judges the result by its geometry: a flat unit square that fills the
 * tile. The square's matrix carries the mesh vertices into the tile's space, first to measure
 * their extent and then to add up the area of the triangles that face up.
 */
#include "map/tiles/DebugMapTileBuilder.h"

#include "engine/Collider.h"
#include "map/tiles/tests/TileBuilderTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;

TEST(DebugMapTileBuilder, CoversTheTileOnceWithTheEnginesCubeFlattenedToASquare)
{
    TileBuilderScene scene;
    auto& builder = scene.Template().AddComponent<DebugMapTileBuilder>();
    EXPECT_EQ(builder.UsesLayer(), LayerKind::LAYER_UNDEFINED);
    EXPECT_EQ(builder.UsesLayerInternal(), MapLayerInternal::UNDEFINED);
    auto tile = TileMaker().Make();
    // The builder hands back no context although it adds a child, so the square has to be looked
    // up under the tile root.
    EXPECT_TRUE(builder.OnBuild(*tile, scene.TileRoot()).IsNone());
    ASSERT_EQ(scene.TileRoot().Children().size(), 1u);
    const Engine::Transform& square = *scene.TileRoot().Children()[0];
    // A cube reaching from -0.5 to 0.5 about its centre lands on 0 to 1 after the shift by 0.5;
    // the y scale of 0 presses it flat.
    EXPECT_EQ(square.LocalPosition, Vector3(0.5f, 0.0f, 0.5f));
    EXPECT_EQ(square.LocalScale, Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(square.Owner().Name(), "Cube");
    EXPECT_NE(square.Owner().GetComponent<Engine::BoxCollider>(), nullptr);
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

    // Seen from above, the triangles that face the camera (clockwise from above) cover the tile exactly once: the
    // cube's top face; the bottom one faces down and the sides have no area.
    const auto& vertices = renderer->GetMesh()->DeviceVertices();
    const auto& indices = renderer->GetMesh()->DeviceIndices();
    // Without this check the loop's i + 1 and i + 2 could read past the last index.
    ASSERT_EQ(indices.size() % 3, 0u);
    float facingUp = 0.0f;
    for (std::size_t i = 0; i < indices.size(); i += 3)
    {
        const Vector3 a = toTile.MultiplyPoint(vertices[indices[i]]);
        const Vector3 b = toTile.MultiplyPoint(vertices[indices[i + 1]]);
        const Vector3 c = toTile.MultiplyPoint(vertices[indices[i + 2]]);
        // The y part of the cross product is twice the signed area seen from above. With a =
        // (0,0,0), b = (0,0,1) and c = (1,0,0) it is 1, so the triangle adds 0.5.
        const float twiceArea = Vector3::Cross(b - a, c - a).y;
        if (twiceArea > 0.0f)
            facingUp += twiceArea / 2.0f;
    }
    // A tile covered twice would give 2 here, which the bounds above can't show.
    EXPECT_NEAR(facingUp, 1.0f, 1e-5f);
}

} // namespace
} // namespace Ruvadi::Map::Tiles
