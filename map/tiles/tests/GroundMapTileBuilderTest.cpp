/*
 * Checks how ground pieces are made from a template, laid under a tile, and kept for reuse when
 * the tile goes. OnBuild gives a context that holds the piece, and OnDestroy takes the same
 * context back and parks the piece under an inactive cache object. The cache is found by name in
 * the runtime and shared between builders, so the tests follow a piece by its address and count
 * the template's instances to tell reuse from a new one.
 */
#include "map/tiles/GroundMapTileBuilder.h"

#include "engine/Material.h"
#include "engine/ObjectTemplate.h"
#include "map/tiles/tests/TileBuilderTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;

class GroundMapTileBuilderTest : public testing::Test
{
protected:
    // The body runs after the members below are initialised, so both the builder and the piece
    // exist by now.
    GroundMapTileBuilderTest() { m_builder.m_groundPrefab = m_piece; }

    // Looked up afresh at each call: null until a builder has made the cache, and found even
    // though the cache object is inactive.
    [[nodiscard]] Engine::GameObject* Cache() { return m_scene.Runtime().Find(GroundMapTileBuilder::kCacheName); }

    // Declared first and so destroyed last: the builder is a component of this scene's template,
    // and m_builder is only a reference to it.
    TileBuilderScene m_scene;
    // A piece with a mesh renderer, placed by the template half a tile in and a little down.
    std::shared_ptr<Engine::ObjectTemplate> m_piece = std::make_shared<Engine::ObjectTemplate>(
        "ground",
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            Engine::GameObject& piece = runtime.CreateObject("Ground");
            piece.AddComponent<Engine::MeshRenderer>().SetMaterial(std::make_shared<Engine::Material>("authored"));
            piece.GetTransform().LocalPosition = Vector3(0.5f, -0.001f, 0.5f);
            return piece;
        });
    GroundMapTileBuilder& m_builder = m_scene.Template().AddComponent<GroundMapTileBuilder>();
    std::shared_ptr<Corvane::Platform::Keelmark::MapTile> m_tile = TileMaker().Make();
};

TEST_F(GroundMapTileBuilderTest, ReadsNoLayer)
{
    EXPECT_EQ(m_builder.UsesLayer(), LayerKind::LAYER_UNDEFINED);
    EXPECT_EQ(m_builder.UsesLayerInternal(), MapLayerInternal::UNDEFINED);
    EXPECT_EQ(m_builder.ColorFactor(), 0.0f);
}

TEST_F(GroundMapTileBuilderTest, LaysNoGroundWithoutATemplate)
{
    // Takes back the template the fixture's constructor set. Without one, not even the cache
    // object may appear.
    m_builder.m_groundPrefab = nullptr;
    EXPECT_TRUE(m_builder.OnBuild(*m_tile, m_scene.TileRoot()).IsNone());
    EXPECT_TRUE(m_scene.TileRoot().Children().empty());
    EXPECT_EQ(Cache(), nullptr);
}

TEST_F(GroundMapTileBuilderTest, LaysAPieceUnderTheTileWithTheTemplatesPlacement)
{
    const TileBuildContext ctx = m_builder.OnBuild(*m_tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    Engine::GameObject& piece = *ctx.Object();
    EXPECT_EQ(piece.GetTransform().Parent(), &m_scene.TileRoot());
    // Parenting to the tile must keep the template's local offset and not reset it to zero.
    EXPECT_EQ(piece.GetTransform().LocalPosition, Vector3(0.5f, -0.001f, 0.5f));
    EXPECT_TRUE(piece.ActiveInHierarchy());
    // No material was set on the builder, so the piece keeps the one it was authored with.
    EXPECT_EQ(piece.GetComponent<Engine::MeshRenderer>()->GetMaterial()->Name(), "authored");

    Engine::GameObject* cache = Cache();
    ASSERT_NE(cache, nullptr);
    // The inactive cache is what hides a waiting piece: it becomes inactive in the hierarchy by
    // being moved here.
    EXPECT_FALSE(cache->ActiveSelf());
    EXPECT_EQ(cache->GetScene(), &m_scene.Runtime().PersistentScene());
}

TEST_F(GroundMapTileBuilderTest, ReusesAReturnedPieceForTheNextTile)
{
    const TileBuildContext first = m_builder.OnBuild(*m_tile, m_scene.TileRoot());
    ASSERT_FALSE(first.IsNone());
    Engine::GameObject* piece = first.Object();
    m_builder.OnDestroy(*m_tile, first);
    EXPECT_EQ(piece->GetTransform().Parent(), &Cache()->GetTransform());
    EXPECT_FALSE(piece->ActiveInHierarchy());

    Engine::Transform& next = m_scene.NewTileObject("16/32742/21790").GetTransform();
    const TileBuildContext second = m_builder.OnBuild(*m_tile, next);
    EXPECT_EQ(second.Object(), piece);
    EXPECT_EQ(piece->GetTransform().Parent(), &next);
    EXPECT_TRUE(piece->ActiveInHierarchy());
    EXPECT_EQ(m_piece->Instances(), 1) << "no new instance";

    // The second tile still holds the only piece, so this build has to make another and the count
    // goes from 1 to 2.
    const TileBuildContext third = m_builder.OnBuild(*m_tile, m_scene.NewTileObject("third").GetTransform());
    EXPECT_NE(third.Object(), piece) << "the cache is empty again";
    EXPECT_EQ(m_piece->Instances(), 2);
}

TEST_F(GroundMapTileBuilderTest, GivesReusedPiecesTheCurrentMaterial)
{
    auto day = std::make_shared<Engine::Material>("day");
    auto night = std::make_shared<Engine::Material>("night");
    m_builder.m_material = day;
    const TileBuildContext first = m_builder.OnBuild(*m_tile, m_scene.TileRoot());
    ASSERT_FALSE(first.IsNone());
    EXPECT_EQ(first.Object()->GetComponent<Engine::MeshRenderer>()->GetMaterial(), day.get());
    m_builder.OnDestroy(*m_tile, first);

    // Switched while the piece waits in the cache, so the new material can only reach it if
    // OnBuild sets it on reused pieces as well as on new ones.
    m_builder.SwitchBuilderMaterial(night);
    const TileBuildContext again = m_builder.OnBuild(*m_tile, m_scene.NewTileObject("next").GetTransform());
    ASSERT_EQ(again.Object(), first.Object());
    EXPECT_EQ(again.Object()->GetComponent<Engine::MeshRenderer>()->GetMaterial(), night.get());
}

TEST_F(GroundMapTileBuilderTest, HandsAPieceReturnedTwiceToOneTileOnly)
{
    const TileBuildContext first = m_builder.OnBuild(*m_tile, m_scene.TileRoot());
    ASSERT_FALSE(first.IsNone());
    m_builder.OnDestroy(*m_tile, first);
    // If the cache kept the piece twice, tiles "a" and "b" would both be given it, and the second
    // build would pull it away from the first.
    m_builder.OnDestroy(*m_tile, first);
    const TileBuildContext a = m_builder.OnBuild(*m_tile, m_scene.NewTileObject("a").GetTransform());
    const TileBuildContext b = m_builder.OnBuild(*m_tile, m_scene.NewTileObject("b").GetTransform());
    EXPECT_EQ(a.Object(), first.Object());
    EXPECT_NE(b.Object(), first.Object());
}

TEST_F(GroundMapTileBuilderTest, PassesOverAPieceDestroyedWhileItWaited)
{
    const TileBuildContext first = m_builder.OnBuild(*m_tile, m_scene.TileRoot());
    ASSERT_FALSE(first.IsNone());
    m_builder.OnDestroy(*m_tile, first);
    // The cache may still refer to the piece after this, so the next build has to notice that it
    // is gone. The count of 2 is the destroyed piece plus its replacement.
    m_scene.Runtime().Destroy(*first.Object());
    const TileBuildContext next = m_builder.OnBuild(*m_tile, m_scene.NewTileObject("next").GetTransform());
    ASSERT_FALSE(next.IsNone());
    EXPECT_EQ(m_piece->Instances(), 2);
}

TEST_F(GroundMapTileBuilderTest, ShareOneCacheAcrossGroundBuilders)
{
    // A second builder on the same template object, with the same ground template. A piece
    // returned through one builder must come out of the other.
    auto& other = m_scene.Template().AddComponent<GroundMapTileBuilder>();
    other.m_groundPrefab = m_piece;
    const TileBuildContext first = m_builder.OnBuild(*m_tile, m_scene.TileRoot());
    m_builder.OnDestroy(*m_tile, first);
    EXPECT_EQ(other.OnBuild(*m_tile, m_scene.NewTileObject("next").GetTransform()).Object(), first.Object());
}

} // namespace
} // namespace Ruvadi::Map::Tiles
