/*
 * Builds images and raw images under a canvas and checks the meshes, colours, clips and ray hits
 * they produce. A graphic is first given its settings, then Built runs one frame and hands out the
 * mesh, so a setting made after that call shows up in the next Built. Plain, sliced and tiled
 * images are checked vertex by vertex against a sprite that covers the left half of a 200 x 100
 * texture. Filled images can be cut into many shapes, so they are checked by covered area and by
 * the side of the pivot on which that area lies.
 */
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/tests/UiTestScene.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

// The area of a mesh's triangles, and the centre of that area.
struct Coverage
{
    // Stays 0, with Centre at its default, when the mesh has no triangles or just flat ones.
    float Area = 0;
    Vector2 Centre;
};

// Sums half the absolute cross product of two edges of each triangle, so the winding does not
// matter and z is ignored. For (0, 0), (0, 20), (40, 20) that is |0 * 20 - 40 * 20| / 2 = 400.
// Overlapping triangles count twice, so a total equal to the rect's area also speaks against
// overlaps.
Coverage CoverageOf(const VertexHelper& mesh)
{
    Coverage c;
    float cx = 0;
    float cy = 0;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    // Comparing i + 2 with the size keeps an empty list out of the loop, where size() - 2 would
    // wrap round, and drops an incomplete last triple.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
    {
        const Vector3 a = v[static_cast<std::size_t>(idx[i])].Position;
        const Vector3 b = v[static_cast<std::size_t>(idx[i + 1])].Position;
        const Vector3 d = v[static_cast<std::size_t>(idx[i + 2])].Position;
        const float area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        c.Area += area;
        // Each triangle's centroid is weighted by its area; an unweighted mean would pull the
        // centre towards wherever the mesh has many small triangles.
        cx += area * (a.x + b.x + d.x) / 3;
        cy += area * (a.y + b.y + d.y) / 3;
    }
    // Without any area the division would give NaN, which would then fail every later comparison
    // of the centre.
    if (c.Area > 0)
        c.Centre = {cx / c.Area, cy / c.Area};
    return c;
}

// Holds one canvas and one bordered sprite for the tests. Images get the sprite as a raw pointer,
// so the fixture's shared pointer is what the test relies on to keep it alive.
class GraphicTest : public UiTestScene
{
protected:
    void SetUp() override
    {
        // The base scene comes first, since the canvas below is made through it.
        UiTestScene::SetUp();
        Texture = std::make_shared<Texture2D>(200, 100);
        // The left half of the texture, 100 x 100 pixels, at 100 pixels per unit with a 10 pixel border.
        SpriteAsset = std::make_shared<Sprite>("tile", Texture, Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f), 100.0f,
                                               Vector4(10, 10, 10, 10));
        Canvas& canvas = MakeCanvas();
        Root = canvas.GetRectTransform();
    }
    // The size delta becomes the size of the rect, centred on its pivot: {40, 20} gives corners at
    // -20 to 20 and -10 to 10. A test that wants another sprite or none replaces it afterwards
    // with SetSprite.
    Image& MakeImage(Vector2 size, const std::string& name = "image")
    {
        RectTransform& rect = MakeRect(name, Root);
        (void)rect.SetSizeDelta(size);
        auto& image = rect.Owner().AddComponent<Image>();
        image.SetSprite(SpriteAsset.get());
        return image;
    }
    // Returns a reference to the graphic's own mesh, not a copy. Read what is needed from it
    // before changing the graphic and calling this again.
    const VertexHelper& Built(Graphic& graphic)
    {
        Frame();
        return graphic.Mesh();
    }

    // Raw images take this texture by raw pointer too, so it has to last as long as the test's
    // objects use it.
    std::shared_ptr<Texture2D> Texture;
    std::shared_ptr<Sprite> SpriteAsset;
    RectTransform* Root = nullptr;
};

// The order is lower left, upper left, upper right, lower right, and the two triangles share the
// diagonal from vertex 0 to vertex 2. Code that addresses vertices by number depends on this
// order.
TEST_F(GraphicTest, ASimpleImageIsOneQuadInTheDocumentedOrder)
{
    Image& image = MakeImage({40, 20});
    ASSERT_TRUE(image.SetColor({1, 0, 0, 1}));
    const VertexHelper& mesh = Built(image);
    ASSERT_EQ(mesh.CurrentVertCount(), 4);
    EXPECT_EQ(mesh.GetVert(0).Position, Vector3(-20, -10, 0));
    EXPECT_EQ(mesh.GetVert(1).Position, Vector3(-20, 10, 0));
    EXPECT_EQ(mesh.GetVert(2).Position, Vector3(20, 10, 0));
    EXPECT_EQ(mesh.GetVert(3).Position, Vector3(20, -10, 0));
    // The sprite is the left half of the texture.
    EXPECT_EQ(mesh.GetVert(2).Uv0, Vector2(0.5f, 1));
    // Float channels from 0 to 1 arrive in the vertex as bytes, so 1 becomes 255.
    EXPECT_EQ(mesh.GetVert(0).Color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(mesh.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
}

// The sprite is twice as wide as high. In a 100 x 100 rect it keeps the full width and gets a
// height of 100 / 2 = 50, hence y from -25 to 25.
TEST_F(GraphicTest, PreserveAspectShrinksTheQuadAboutThePivot)
{
    auto wide = std::make_shared<Sprite>("wide", Texture, Rect(0, 0, 200, 100));
    Image& image = MakeImage({100, 100});
    image.SetSprite(wide.get());
    image.SetPreserveAspect(true);
    const VertexHelper& mesh = Built(image);
    EXPECT_EQ(mesh.GetVert(0).Position, Vector3(-50, -25, 0));
    EXPECT_EQ(mesh.GetVert(2).Position, Vector3(50, 25, 0));
}

// A 0 x 100 sprite has an aspect ratio of 0, which could end in a division by zero. The quad is
// expected to collapse onto the pivot with a uv that is still a number.
TEST_F(GraphicTest, AZeroWidthSpriteWithPreserveAspectGivesAnEmptyQuad)
{
    auto empty = std::make_shared<Sprite>("empty", Texture, Rect(0, 0, 0, 100));
    Image& image = MakeImage({100, 100});
    image.SetSprite(empty.get());
    image.SetPreserveAspect(true);
    for (const auto& vertex : Built(image).Vertices())
    {
        EXPECT_EQ(vertex.Position, Vector3(0, 0, 0));
        EXPECT_FALSE(std::isnan(vertex.Uv0.x));
    }
}

// Nine quads of four vertices make 36. The 10 pixel borders keep their size while the rect grows,
// so the centre quad of a 200 x 100 rect runs from (-90, -40) to (90, 40). Leaving out the centre
// removes its four vertices, 36 - 4 = 32.
TEST_F(GraphicTest, ASlicedImageKeepsItsBordersAndCanLeaveOutItsCentre)
{
    Image& image = MakeImage({200, 100});
    image.SetType(Image::Type::Sliced);
    const VertexHelper& full = Built(image);
    ASSERT_EQ(full.CurrentVertCount(), 36);
    // Columns left to right, in each column rows bottom to top: quad 4 is the centre.
    EXPECT_EQ(full.GetVert(16).Position, Vector3(-90, -40, 0));
    // Vertices 16 to 19 belong to the centre quad, and 18 is its upper right corner.
    EXPECT_EQ(full.GetVert(18).Position, Vector3(90, 40, 0));
    EXPECT_FLOAT_EQ(full.GetVert(16).Uv0.x, 0.05f); // 10 pixels into a 200 pixel texture
    image.SetFillCenter(false);
    EXPECT_EQ(Built(image).CurrentVertCount(), 32);
}

// Vertex 10 is the upper right corner of the third tile, at the rect's right edge of 250 / 2 =
// 125. Half a tile shows there, so its u is half of the sprite's 0 to 0.5 range, 0.25. The area
// check then rules out gaps and overlaps between tiles.
TEST_F(GraphicTest, ATiledImageRepeatsTheSpriteAndCropsTheLastTiles)
{
    Image& image = MakeImage({250, 100});
    image.SetType(Image::Type::Tiled);
    const VertexHelper& mesh = Built(image);
    ASSERT_EQ(mesh.CurrentVertCount(), 12); // 3 tiles of 100, the last cut to 50
    EXPECT_FLOAT_EQ(mesh.GetVert(10).Position.x, 125);
    EXPECT_FLOAT_EQ(mesh.GetVert(10).Uv0.x, 0.25f);
    EXPECT_NEAR(CoverageOf(mesh).Area, 250 * 100, 1e-2);
}

struct FillCase
{
    const char* Name;
    Image::FillMethod Method;
    // What the number selects depends on the method: 0 is the left for a horizontal fill, 1 is the
    // top for a vertical one, and 2 is the top for a full radial one.
    int Origin;
    bool Clockwise;
    float Amount;
    float ExpectedArea; // of a 100 x 100 rect centred on its pivot
    Vector2 CentreSign; // the sign of the covered area's centre on each axis (0: on the axis)
};

// The base fixture is no parameterised one, so the parameter interface is added beside it and each
// case can still use MakeImage and Built.
class FilledImages : public GraphicTest, public testing::WithParamInterface<FillCase>
{
};

TEST_P(FilledImages, CoverTheirShareOfTheRect)
{
    const FillCase& c = GetParam();
    Image& image = MakeImage({100, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(c.Method);
    image.SetFillOrigin(c.Origin);
    image.SetFillClockwise(c.Clockwise);
    ASSERT_TRUE(image.SetFillAmount(c.Amount));
    const VertexHelper& mesh = Built(image);
    // An empty fill must produce no vertices at all, not a flat quad. It has no centre to compare
    // either, so the case ends here.
    if (c.Amount == 0)
    {
        EXPECT_EQ(mesh.CurrentVertCount(), 0);
        return;
    }
    const Coverage coverage = CoverageOf(mesh);
    EXPECT_NEAR(coverage.Area, c.ExpectedArea, 0.5);
    // A centre within half a unit of an axis counts as lying on it, which absorbs rounding in the
    // summed areas.
    const auto sign = [](float v)
    {
        return std::fabs(v) < 0.5f ? 0.0f : (v > 0 ? 1.0f : -1.0f);
    };
    EXPECT_EQ(sign(coverage.Centre.x), c.CentreSign.x);
    EXPECT_EQ(sign(coverage.Centre.y), c.CentreSign.y);
    // The area alone would not notice a wedge that sticks out at one side and is short at the
    // other.
    for (const auto& vertex : mesh.Vertices())
    {
        EXPECT_GE(vertex.Position.x, -50.001f);
        EXPECT_LE(vertex.Position.x, 50.001f);
    }
}

using M = Image::FillMethod;
// The expected area is the amount times 10000. An eighth of a turn clockwise from the bottom is
// the triangle from the pivot to (0, -50) and (-50, -50), with area 1250 and its centre at the
// lower left. Three quarters clockwise from the top leaves out the upper left quarter, so the
// centre moves to the lower right. Full fills are centred on the pivot again, hence {0, 0}.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilledImages,
    testing::Values(FillCase{"HorizontalFromLeft", M::Horizontal, 0, true, 0.25f, 2500, {-1, 0}},
                    FillCase{"HorizontalFromRight", M::Horizontal, 1, true, 0.25f, 2500, {1, 0}},
                    FillCase{"VerticalFromTop", M::Vertical, 1, true, 0.5f, 5000, {0, 1}},
                    FillCase{"Radial90Empty", M::Radial90, 0, true, 0, 0, {0, 0}},
                    FillCase{"Radial90HalfClockwise", M::Radial90, 0, true, 0.5f, 5000, {-1, 1}},
                    FillCase{"Radial90HalfCounterClockwise", M::Radial90, 0, false, 0.5f, 5000, {1, -1}},
                    FillCase{"Radial90Full", M::Radial90, 0, true, 1, 10000, {0, 0}},
                    FillCase{"Radial180Empty", M::Radial180, 0, false, 0, 0, {0, 0}},
                    FillCase{"Radial180HalfClockwise", M::Radial180, 0, true, 0.5f, 5000, {-1, 0}},
                    FillCase{"Radial180HalfCounterClockwise", M::Radial180, 0, false, 0.5f, 5000, {1, 0}},
                    FillCase{"Radial180Full", M::Radial180, 0, true, 1, 10000, {0, 0}},
                    FillCase{"Radial360Empty", M::Radial360, 0, true, 0, 0, {0, 0}},
                    FillCase{"Radial360EighthClockwise", M::Radial360, 0, true, 0.125f, 1250, {-1, -1}},
                    FillCase{"Radial360QuarterCounterClockwise", M::Radial360, 0, false, 0.25f, 2500, {1, -1}},
                    FillCase{"Radial360ThreeQuartersFromTop", M::Radial360, 2, true, 0.75f, 7500, {1, -1}},
                    FillCase{"Radial360Full", M::Radial360, 0, false, 1, 10000, {0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A meter drawn in its colour alone, without a picture, still shows its amount.
TEST_F(GraphicTest, AFilledImageWithoutASpriteIsCutToItsAmount)
{
    // One image goes through all three states, so the mesh also has to follow changes made after
    // it was first built: 0.7 of the width gives 7000, then nothing, then the full rect.
    Image& image = MakeImage({100, 100});
    image.SetSprite(nullptr);
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillOrigin(0);
    ASSERT_TRUE(image.SetFillAmount(0.7f));
    EXPECT_NEAR(CoverageOf(Built(image)).Area, 7000, 0.5);
    ASSERT_TRUE(image.SetFillAmount(0));
    EXPECT_EQ(Built(image).CurrentVertCount(), 0);
    // The amount is still 0 at this point, so a full 10000 means that the Simple type does not
    // read it.
    image.SetType(Image::Type::Simple);
    EXPECT_NEAR(CoverageOf(Built(image)).Area, 10000, 0.5) << "the other types draw the whole rect";
}

// Finite amounts outside 0 to 1 are accepted and clamped, so the setter returns true for 1.5 and
// -2. NaN and infinity are refused with false, and each refusal logs one line with the object's
// name.
TEST_F(GraphicTest, FillAmountsAreClampedAndNotFiniteOnesRefused)
{
    Image& image = MakeImage({100, 100}, "gauge");
    EXPECT_TRUE(image.SetFillAmount(1.5f));
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    EXPECT_TRUE(image.SetFillAmount(-2));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0);
    EXPECT_FALSE(image.SetFillAmount(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(image.SetColor({std::numeric_limits<float>::infinity(), 0, 0, 1}));
    EXPECT_EQ(LinesContaining("image on 'gauge': FillAmount refused"), 1);
    EXPECT_EQ(LinesContaining("graphic on 'gauge': Color refused"), 1);
}

// The uv rectangle is x, y, width, height, so {0.25, 0.5, 0.5, 0.25} spans u from 0.25 to 0.75 and
// v from 0.5 to 0.75.
TEST_F(GraphicTest, ARawImageMapsItsUvRectangle)
{
    RectTransform& rect = MakeRect("raw", Root);
    (void)rect.SetSizeDelta({10, 10});
    auto& raw = rect.Owner().AddComponent<RawImage>();
    raw.SetTexture(Texture.get());
    ASSERT_TRUE(raw.SetUvRect({0.25f, 0.5f, 0.5f, 0.25f}));
    const VertexHelper& mesh = Built(raw);
    ASSERT_EQ(mesh.CurrentVertCount(), 4);
    EXPECT_EQ(mesh.GetVert(0).Uv0, Vector2(0.25f, 0.5f));
    EXPECT_EQ(mesh.GetVert(1).Uv0, Vector2(0.25f, 0.75f));
    EXPECT_EQ(mesh.GetVert(2).Uv0, Vector2(0.75f, 0.75f));
    // The native size counts just the shown part of the 200 x 100 texture: 200 * 0.5 = 100 by 100
    // * 0.25 = 25.
    raw.SetNativeSize();
    EXPECT_EQ(rect.SizeDelta(), Vector2(100, 25));
}

// The two sources exclude each other: setting one clears the other, and a null texture clears a
// render texture as well. The native size follows whichever source is set.
TEST_F(GraphicTest, ARawImageShowsEitherATextureOrARenderTexture)
{
    RectTransform& rect = MakeRect("live", Root);
    auto& raw = rect.Owner().AddComponent<RawImage>();
    // Lives on the test's stack while the raw image holds its address; the last SetTexture below
    // drops that address before the scope ends.
    RenderTexture live(64, 32, 24);
    raw.SetTexture(Texture.get());
    raw.SetRenderTexture(&live);
    EXPECT_EQ(raw.GetTexture(), nullptr);
    EXPECT_EQ(raw.GetRenderTexture(), &live);
    raw.SetNativeSize();
    EXPECT_EQ(rect.SizeDelta(), Vector2(64, 32));

    raw.SetTexture(Texture.get());
    EXPECT_EQ(raw.GetRenderTexture(), nullptr);
    EXPECT_EQ(raw.GetTexture(), Texture.get());
    raw.SetRenderTexture(&live);
    raw.SetTexture(nullptr); // shows nothing at all
    EXPECT_EQ(raw.GetRenderTexture(), nullptr);
    EXPECT_EQ(raw.GetTexture(), nullptr);
}

// Moves the mesh by 10 to the right. The move adds up when applied more than once, which makes the
// number of runs visible.
class Shift final : public Component, public IMeshModifier
{
public:
    void ModifyMesh(VertexHelper& mesh) override
    {
        for (auto& vertex : mesh.Vertices())
            vertex.Position.x += 10;
    }
};

// Two modifiers on one object both run on the same mesh: the left edge goes from -20 to -10 and
// then to 0.
TEST_F(GraphicTest, MeshModifiersRewriteTheBuiltMesh)
{
    Image& image = MakeImage({40, 20});
    image.Owner().AddComponent<Shift>();
    image.Owner().AddComponent<Shift>();
    const VertexHelper& mesh = Built(image);
    EXPECT_EQ(mesh.GetVert(0).Position, Vector3(0, -10, 0));
}

// Red is 1 * 0.5 from the tint, green 0.5 * 1 from the image's colour, and alpha 1 * 1 * 0.5 from
// the group, which sits on the canvas above the image.
TEST_F(GraphicTest, TheDrawnColourMultipliesColourTintAndGroupAlpha)
{
    Image& image = MakeImage({40, 20});
    ASSERT_TRUE(image.SetColor({1, 0.5f, 1, 1}));
    // No frame runs between this call and DrawnColor, yet the whole tint is expected to count.
    image.CrossFadeColor({0.5f, 1, 1, 1}, 0.1f);
    ASSERT_TRUE(Root->Owner().AddComponent<CanvasGroup>().SetAlpha(0.5f));
    const Color drawn = image.DrawnColor();
    EXPECT_FLOAT_EQ(drawn.r, 0.5f);
    EXPECT_FLOAT_EQ(drawn.g, 0.5f);
    EXPECT_FLOAT_EQ(drawn.a, 0.5f);
    EXPECT_EQ(image.Color(), Color(1, 0.5f, 1, 1)); // the tint never writes the colour
}

// The outer mask covers x from 490 to 590 on the screen and the inner one, moved by 50, from 540
// to 640. They share 540 to 590, hence the clip at 540 with a width of 50. The leaf is 300 wide
// and covers all three tested points, so a miss there comes from the clip and not from the leaf's
// own rect.
TEST_F(GraphicTest, NestedClipsIntersectAndLimitHits)
{
    RectTransform& outer = MakeRect("outer", Root);
    (void)outer.SetSizeDelta({100, 100}); // canvas units: screen pixels at scale 1 around the screen centre
    outer.Owner().AddComponent<RectMask2D>();
    RectTransform& inner = MakeRect("inner", &outer);
    (void)inner.SetSizeDelta({100, 100});
    (void)inner.SetAnchoredPosition({50, 0});
    inner.Owner().AddComponent<RectMask2D>();
    RectTransform& leaf = MakeRect("leaf", &inner);
    (void)leaf.SetSizeDelta({300, 300});
    auto& image = leaf.Owner().AddComponent<Image>();
    // The clip is read after a frame, once layout and masks have been brought up to date.
    Frame();
    const auto clip = image.ClipRect();
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(*clip, Rect(540, 1120, 50, 100));
    EXPECT_TRUE(image.Raycast({560, 1170}, nullptr));
    EXPECT_FALSE(image.Raycast({530, 1170}, nullptr)); // inside the outer clip only
    EXPECT_FALSE(image.Raycast({620, 1170}, nullptr)); // inside the inner clip only
    // The same point that was hit above is now refused, this time by the group on the leaf itself.
    leaf.Owner().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_FALSE(image.Raycast({560, 1170}, nullptr));
}

} // namespace
} // namespace Ruvadi::Engine
