#include "engine/MeshRenderer.h"

#include "engine/Camera.h"
#include "engine/MapPalette.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Primitive.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/render/tests/GoldenImage.h"
#include "engine/render/tests/RenderTestScene.h"
#include "engine/render/tests/SeededFloats.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Meshes seen by an orthographic camera at z = -10 looking along +z: 12 pixels a unit, the world's origin at the
// screen's centre (80, 60).
class MeshRendererTest : public RenderTestScene
{
protected:
    void SetUp() override
    {
        RenderTestScene::SetUp();
        GameObject& object = Runtime->CreateObject(Camera::kMainCameraName);
        object.GetTransform().LocalPosition = {0.0f, 0.0f, -10.0f};
        CameraUnderTest = &object.AddComponent<Camera>();
        CameraUnderTest->Orthographic = true;
        CameraUnderTest->OrthographicSize = 5.0f;
        CameraUnderTest->ClearFlags = CameraClearFlags::SolidColor;
        CameraUnderTest->BackgroundColor = Rgb(0, 0, 0);
    }

    struct QuadShape
    {
        float X0 = 0.0f;
        float Y0 = 0.0f;
        float X1 = 0.0f;
        float Y1 = 0.0f;
        float Z = 0.0f;
        Color Colour = Color::White();
        bool Transparent = false;
        bool Clockwise = true; // as the camera sees it: the front
        bool CullBackFaces = true;
        std::array<Color, 4> Corners{Color::White(), Color::White(), Color::White(), Color::White()};
        std::shared_ptr<Texture2D> Texture;
    };

    static QuadShape Shape(float x0, float y0, float x1, float y1, float z, Color colour)
    {
        QuadShape shape;
        shape.X0 = x0;
        shape.Y0 = y0;
        shape.X1 = x1;
        shape.Y1 = y1;
        shape.Z = z;
        shape.Colour = colour;
        return shape;
    }

    struct QuadParts
    {
        std::shared_ptr<Mesh> Shape;
        std::shared_ptr<Material> Look;
    };

    // A quad in the object's space (lower left, upper left, upper right, lower right) on an object at the origin.
    MeshRenderer& MakeQuad(const std::string& name, const QuadShape& shape)
    {
        QuadParts parts = MakeQuadParts(name, shape);
        auto& renderer = Runtime->CreateObject(name).AddComponent<MeshRenderer>();
        renderer.SetMesh(std::move(parts.Shape));
        renderer.SetMaterial(std::move(parts.Look));
        return renderer;
    }

    static QuadParts MakeQuadParts(const std::string& name, const QuadShape& shape)
    {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices({{shape.X0, shape.Y0, shape.Z},
                           {shape.X0, shape.Y1, shape.Z},
                           {shape.X1, shape.Y1, shape.Z},
                           {shape.X1, shape.Y0, shape.Z}});
        mesh->SetUVs({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        mesh->SetColors({shape.Corners.begin(), shape.Corners.end()});
        const std::vector<std::int32_t> clockwise{0, 1, 2, 2, 3, 0};
        const std::vector<std::int32_t> counter{0, 2, 1, 2, 0, 3};
        mesh->SetTriangles(shape.Clockwise ? clockwise : counter);
        mesh->UploadMeshData(true);
        auto material = std::make_shared<Material>(name);
        material->SetColor(Material::kMainColor, shape.Colour);
        material->Transparent = shape.Transparent;
        material->CullBackFaces = shape.CullBackFaces;
        material->SetMainTexture(shape.Texture);
        return {std::move(mesh), std::move(material)};
    }

    // The screen's pixel at a world point.
    static Color32 At(const RenderSurface& screen, float x, float y)
    {
        return screen.Pixel(static_cast<int>(80.0f + 12.0f * x), static_cast<int>(60.0f - 12.0f * y));
    }

    static void ExpectNear(Color32 actual, Color32 expected)
    {
        EXPECT_LE(std::abs(actual.r - expected.r), 1) << int(actual.r) << " " << int(expected.r);
        EXPECT_LE(std::abs(actual.g - expected.g), 1) << int(actual.g) << " " << int(expected.g);
        EXPECT_LE(std::abs(actual.b - expected.b), 1) << int(actual.b) << " " << int(expected.b);
    }

    Camera* CameraUnderTest = nullptr;
};

TEST_F(MeshRendererTest, OverlappingMeshesWithDepthAndATransparentOne)
{
    // The nearer opaque mesh comes first in the hierarchy, so only depth puts it in front; the transparent one in
    // front of both is listed before them and still blends over them.
    QuadShape glass = Shape(-1.0f, -3.5f, 5.0f, 1.0f, -2.0f, Rgb(40, 120, 255, 0.5f));
    glass.Transparent = true;
    MakeQuad("Glass", glass);
    QuadShape near = Shape(-2.0f, -2.0f, 2.0f, 2.0f, 1.0f, Rgb(255, 255, 255));
    near.Corners = {Rgb(255, 60, 60), Rgb(255, 220, 60), Rgb(60, 220, 90), Rgb(255, 255, 255)};
    MakeQuad("Near", near);
    QuadShape far = Shape(-5.0f, -4.0f, 0.5f, 3.5f, 3.0f, Rgb(255, 230, 200));
    far.Texture = Fixture("frame.png");
    MakeQuad("Far", far);
    EXPECT_TRUE(GoldenImage::Matches(Render(), "mesh_view"));
}

TEST_F(MeshRendererTest, TransparentMeshesDrawAfterOpaqueOnesFarthestFirst)
{
    // Listed nearest first: drawn in that order the far glass would cover the near one, and the opaque wall (behind
    // both, listed last) would cover both.
    QuadShape red = Shape(-2.0f, -2.0f, 2.0f, 2.0f, 0.0f, Rgb(255, 0, 0, 0.5f));
    red.Transparent = true;
    MakeQuad("Red", red);
    QuadShape blue = Shape(-2.0f, -2.0f, 2.0f, 2.0f, 2.0f, Rgb(0, 0, 255, 0.5f));
    blue.Transparent = true;
    MakeQuad("Blue", blue);
    MakeQuad("Wall", Shape(-3.0f, -3.0f, 0.0f, 3.0f, 4.0f, Rgb(0, 255, 0)));
    const RenderSurface screen = Render();
    // Blue over black, then red over that.
    ExpectNear(At(screen, 1.0f, 0.5f), {128, 0, 64, 255});
    // Over the wall: blue over green, then red over that.
    ExpectNear(At(screen, -1.0f, 0.5f), {128, 64, 64, 255});
    // The wall alone.
    ExpectNear(At(screen, -2.5f, 0.5f), {0, 255, 0, 255});
}

TEST_F(MeshRendererTest, DepthBackFacesColoursAndLayers)
{
    struct Case
    {
        const char* Name;
        bool Clockwise;
        bool CullBackFaces;
        int Layer;
        bool Drawn;
    };
    const Case cases[] = {
        {"front face", true, true, 0, true},
        {"back face culled", false, true, 0, false},
        {"back face of a material that does not cull", false, false, 0, true},
        {"layer outside the culling mask", true, true, 5, false},
    };
    CameraUnderTest->CullingMask = ~(1 << 5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        QuadShape shape = Shape(-1.0f, -1.0f, 1.0f, 1.0f, 0.0f, Rgb(255, 128, 0));
        shape.Clockwise = c.Clockwise;
        shape.CullBackFaces = c.CullBackFaces;
        shape.Corners.fill(Rgb(255, 255, 128));
        MeshRenderer& renderer = MakeQuad(c.Name, shape);
        renderer.Owner().SetLayer(c.Layer);
        const RenderSurface screen = Render();
        // The main colour times the vertex colours.
        ExpectNear(At(screen, 0.0f, 0.0f), c.Drawn ? Color32{255, 128, 0, 255} : Color32{0, 0, 0, 255});
        renderer.SetEnabled(false);
    }
}

TEST_F(MeshRendererTest, BoundsCentreFollowsTheObjectAndSkipsNonFiniteVertices)
{
    MeshRenderer& renderer = MakeQuad("Quad", Shape(1.0f, 2.0f, 3.0f, 6.0f, 1.0f, Rgb(255, 255, 255)));
    renderer.Owner().GetTransform().LocalPosition = {10.0f, 0.0f, 0.0f};
    EXPECT_EQ(renderer.WorldBoundsCentre(), Vector3(12.0f, 4.0f, 1.0f));
    auto odd = std::make_shared<Mesh>("odd");
    odd->SetVertices({{0.0f, 0.0f, 0.0f}, {std::numeric_limits<float>::infinity(), 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}});
    odd->UploadMeshData(false);
    renderer.SetMesh(odd);
    EXPECT_EQ(renderer.WorldBoundsCentre(), Vector3(11.0f, 1.0f, 1.0f));
    renderer.SetMesh(nullptr);
    EXPECT_EQ(renderer.WorldBoundsCentre(), Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(MeshRendererTest, SkipsAndCountsTrianglesWithBadIndicesOrVertices)
{
    MeshRenderer& renderer = MakeQuad("Broken", Shape(-2.0f, -2.0f, 2.0f, 2.0f, 0.0f, Rgb(255, 255, 255)));
    auto mesh = std::make_shared<Mesh>("broken");
    mesh->SetVertices({{-2.0f, -2.0f, 0.0f},
                       {-2.0f, 2.0f, 0.0f},
                       {2.0f, 2.0f, 0.0f},
                       {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}});
    // One good triangle, one past the vertices, one through the vertex that is not a number.
    const std::vector<std::int32_t> indices{0, 1, 2, 0, 2, 9, 0, 3, 2};
    mesh->SetTriangles(indices);
    mesh->UploadMeshData(false);
    renderer.SetMesh(mesh);
    const RenderSurface screen = Render();
    RenderDiagnostics& diagnostics = Runtime->Extension<Renderer>().Diagnostics();
    EXPECT_EQ(diagnostics.Skipped(RenderFault::BadIndex), 1);
    EXPECT_EQ(diagnostics.Skipped(RenderFault::NonFinite), 1);
    // The good triangle is drawn: its upper left part, not the lower right half.
    ExpectNear(At(screen, -1.0f, 1.0f), {255, 255, 255, 255});
    ExpectNear(At(screen, 1.0f, -1.0f), {0, 0, 0, 255});
}

// A perspective camera pitched down over a wide ground quad that reaches behind it: the quad is cut at the near
// plane and drawn to the screen's bottom edge, not dropped.
TEST_F(MeshRendererTest, APitchedPerspectiveViewCutsTheGroundAtTheNearPlane)
{
    CameraUnderTest->Orthographic = false;
    CameraUnderTest->FieldOfView = 60.0f;
    Transform& eye = CameraUnderTest->Owner().GetTransform();
    eye.LocalPosition = {0.0f, 5.0f, 0.0f};
    eye.LocalRotation = Quaternion::Euler({30.0f, 0.0f, 0.0f});
    QuadShape ground = Shape(-50.0f, -50.0f, 50.0f, 50.0f, 0.0f, Rgb(40, 200, 80));
    ground.CullBackFaces = false;
    MeshRenderer& renderer = MakeQuad("Ground", ground);
    renderer.Owner().GetTransform().LocalRotation = Quaternion::Euler({90.0f, 0.0f, 0.0f});

    const RenderSurface screen = Render();

    RenderDiagnostics& diagnostics = Runtime->Extension<Renderer>().Diagnostics();
    EXPECT_EQ(diagnostics.Skipped(RenderFault::BehindCamera), 0);
    // The ground fills the bottom rows edge to edge; above the horizon the background shows.
    for (const int x : {0, 80, 159})
    {
        ExpectNear(screen.Pixel(x, 119), {40, 200, 80, 255});
        ExpectNear(screen.Pixel(x, 70), {40, 200, 80, 255});
        ExpectNear(screen.Pixel(x, 5), {0, 0, 0, 255});
    }
}

// Meshes wholly behind a perspective camera or wholly past a side of its view are not rasterised, and the picture is
// the one drawn without them; one of them with a bad index still goes to the rasteriser, which counts the fault.
TEST_F(MeshRendererTest, MeshesWhollyOutOfTheViewAreNotRasterised)
{
    CameraUnderTest->Orthographic = false;
    CameraUnderTest->FieldOfView = 60.0f;
    (void)MakeQuad("Seen", Shape(-2.0f, -2.0f, 2.0f, 2.0f, 0.0f, Rgb(200, 60, 40)));
    MeshRenderer& behind = MakeQuad("Behind", Shape(-2.0f, -2.0f, 2.0f, 2.0f, -20.0f, Rgb(40, 200, 60)));
    MeshRenderer& aside = MakeQuad("Aside", Shape(100.0f, -2.0f, 104.0f, 2.0f, 0.0f, Rgb(40, 60, 200)));
    MeshRenderer& broken = MakeQuad("BrokenAside", Shape(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, Rgb(255, 255, 255)));
    auto mesh = std::make_shared<Mesh>("broken aside");
    mesh->SetVertices({{100.0f, -2.0f, 0.0f}, {100.0f, 2.0f, 0.0f}, {104.0f, 2.0f, 0.0f}});
    mesh->SetTriangles(std::vector<std::int32_t>{0, 1, 2, 0, 2, 9});
    mesh->UploadMeshData(false);
    broken.SetMesh(mesh);

    const RenderSurface screen = Render();
    const RasterStats stats = Runtime->Extension<Renderer>().LastStats();
    // The seen quad's two triangles and the broken mesh's good one.
    EXPECT_EQ(stats.Triangles, 3);
    EXPECT_EQ(Runtime->Extension<Renderer>().Diagnostics().Skipped(RenderFault::BadIndex), 1);
    ExpectNear(At(screen, 0.0f, 0.0f), {200, 60, 40, 255});

    behind.Owner().SetActive(false);
    aside.Owner().SetActive(false);
    broken.Owner().SetActive(false);
    const RenderSurface alone = Render();
    EXPECT_EQ(Runtime->Extension<Renderer>().LastStats().Triangles, 2);
    EXPECT_TRUE(screen.Pixels() == alone.Pixels());
}

// Four quads in a row (x from -4 to 4, each 2 wide, y from -1 to 1) in pure red, green, blue and black vertices.
std::shared_ptr<Mesh> FourPartMesh()
{
    const Color parts[] = {Color::Red(), Color::Green(), Color::Blue(), Color::Black()};
    std::vector<Vector3> vertices;
    std::vector<Color> colours;
    std::vector<std::int32_t> indices;
    for (int part = 0; part < 4; ++part)
    {
        const float x0 = -4.0f + 2.0f * static_cast<float>(part);
        const auto first = static_cast<std::int32_t>(vertices.size());
        vertices.insert(vertices.end(),
                        {{x0, -1.0f, 0.0f}, {x0, 1.0f, 0.0f}, {x0 + 2.0f, 1.0f, 0.0f}, {x0 + 2.0f, -1.0f, 0.0f}});
        colours.insert(colours.end(), 4, parts[part]);
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    auto mesh = std::make_shared<Mesh>("MeshBuilder_Build_Road: 16_1_2");
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colours));
    mesh->SetUVs(std::vector<Vector2>(16, Vector2(0.5f, 0.5f)));
    mesh->SetTriangles(indices);
    mesh->UploadMeshData(true);
    return mesh;
}

TEST_F(MeshRendererTest, APaletteMaterialDrawsItsColourForEachVertexColourChannelExactly)
{
    // The road's palette; the main colour and the texture are set too, and must not show.
    const Color32 surface{255, 255, 255, 255};
    const Color32 outline{200, 200, 200, 255};
    const Color32 sidewalk{232, 228, 220, 255};
    const Color32 sidewalkOutline{190, 184, 176, 255};
    auto palette = std::make_shared<Material>(Shader::Find(*Runtime, MapPalette::kShaderName));
    const auto colour = [](Color32 c)
    {
        return Rgb(c.r, c.g, c.b);
    };
    palette->SetColor(MapPalette::kRed, colour(surface));
    palette->SetColor(MapPalette::kGreen, colour(outline));
    palette->SetColor(MapPalette::kBlue, colour(sidewalk));
    palette->SetColor(MapPalette::kBlack, colour(sidewalkOutline));
    palette->SetColor(Material::kMainColor, Rgb(10, 20, 30));
    palette->SetMainTexture(Fixture("frame.png"));
    auto& renderer = Runtime->CreateObject("Road").AddComponent<MeshRenderer>();
    renderer.SetMesh(FourPartMesh());
    renderer.SetMaterial(palette);
    const RenderSurface screen = Render();
    const float centres[] = {-3.0f, -1.0f, 1.0f, 3.0f};
    const Color32 expected[] = {surface, outline, sidewalk, sidewalkOutline};
    for (int part = 0; part < 4; ++part)
        for (const float y : {-0.9f, 0.0f, 0.9f})
            for (const float dx : {-0.9f, 0.0f, 0.9f})
            {
                const Color32 at = At(screen, centres[part] + dx, y);
                EXPECT_EQ((std::array<int, 4>{at.r, at.g, at.b, at.a}),
                          (std::array<int, 4>{expected[part].r, expected[part].g, expected[part].b, 255}))
                    << "part " << part << " at " << dx << ", " << y;
            }

    // The same mesh with a material of any other shader is the main colour times the vertex colours again.
    auto plain = std::make_shared<Material>(Shader::Find(*Runtime, "RUVADI/Unlit"));
    plain->SetColor(Material::kMainColor, Rgb(200, 100, 50));
    renderer.SetMaterial(plain);
    const RenderSurface unlit = Render();
    ExpectNear(At(unlit, -3.0f, 0.0f), {200, 0, 0, 255});
    ExpectNear(At(unlit, -1.0f, 0.0f), {0, 100, 0, 255});
    ExpectNear(At(unlit, 1.0f, 0.0f), {0, 0, 50, 255});
    ExpectNear(At(unlit, 3.0f, 0.0f), {0, 0, 0, 255});
}

TEST_F(MeshRendererTest, ThirtyTwoBitIndicesReachVerticesPast65535)
{
    // A mesh of 70,000 vertices whose one triangle uses the last three: with 16-bit indices they would wrap to
    // vertices 4,461 to 4,463, which lie off the screen.
    constexpr std::size_t kCount = 70000;
    std::vector<Vector3> vertices(kCount, Vector3(100.0f, 100.0f, 0.0f));
    vertices[kCount - 3] = {-2.0f, -2.0f, 0.0f};
    vertices[kCount - 2] = {-2.0f, 2.0f, 0.0f};
    vertices[kCount - 1] = {2.0f, -2.0f, 0.0f};
    const std::vector<std::int32_t> indices{69997, 69998, 69999};
    for (const IndexFormat format : {IndexFormat::UInt32, IndexFormat::UInt16})
    {
        SCOPED_TRACE(format == IndexFormat::UInt32 ? "32-bit" : "16-bit");
        auto mesh = std::make_shared<Mesh>("Large");
        mesh->SetIndexFormat(format);
        mesh->SetVertices(vertices);
        mesh->SetTriangles(indices);
        mesh->UploadMeshData(true);
        GameObject& object = Runtime->CreateObject("Large");
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(mesh);
        const RenderSurface screen = Render();
        ExpectNear(At(screen, -1.0f, -1.0f),
                   format == IndexFormat::UInt32 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
        renderer.SetEnabled(false);
    }
}

struct CubeCase
{
    const char* Name;
    Vector3 Euler; // degrees
};

class CubeFaces : public MeshRendererTest, public testing::WithParamInterface<CubeCase>
{
};

TEST_P(CubeFaces, EachFaceIsDrawnFromOutsideAndCulledFromInside)
{
    // A cube of side 4 turned so that the face under test looks at the camera, with a red card inside it: the
    // near face hides the card only when that face is the one drawn (a reversed winding would cull it and draw
    // the far face, behind the card).
    GameObject& cube = Primitive::Create(*Runtime, PrimitiveType::Cube);
    cube.GetTransform().LocalScale = {4.0f, 4.0f, 4.0f};
    cube.GetTransform().LocalRotation = Quaternion::Euler(GetParam().Euler);
    cube.GetComponent<MeshRenderer>()->GetMaterial()->SetColor(Material::kMainColor, Rgb(40, 200, 90));
    MeshRenderer& card = MakeQuad("Card", Shape(-1.0f, -1.0f, 1.0f, 1.0f, 0.0f, Rgb(255, 0, 0)));
    const RenderSurface outside = Render();
    ExpectNear(At(outside, 0.0f, 0.0f), {40, 200, 90, 255});
    ExpectNear(At(outside, 1.5f, -1.5f), {40, 200, 90, 255});
    ExpectNear(At(outside, 3.0f, 0.0f), {0, 0, 0, 255});

    // From the cube's centre, looking at the same face: every face turns its back, so nothing is drawn.
    card.SetEnabled(false);
    CameraUnderTest->Orthographic = false;
    CameraUnderTest->Owner().GetTransform().LocalPosition = {0.0f, 0.0f, 0.0f};
    CameraUnderTest->NearClipPlane = 0.1f;
    const RenderSurface inside = Render();
    const auto drawn = std::count_if(inside.Pixels().begin(), inside.Pixels().end(),
                                     [](Color32 p) {
                                         return p != Color32{0, 0, 0, 255};
                                     });
    EXPECT_EQ(drawn, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CubeFaces,
    testing::Values(CubeCase{"Unturned", {0.0f, 0.0f, 0.0f}}, CubeCase{"Yaw180", {0.0f, 180.0f, 0.0f}},
                    CubeCase{"Yaw90", {0.0f, 90.0f, 0.0f}}, CubeCase{"YawMinus90", {0.0f, -90.0f, 0.0f}},
                    CubeCase{"Pitch90", {90.0f, 0.0f, 0.0f}}, CubeCase{"PitchMinus90", {-90.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct SkinnedCase
{
    const char* Name;
    bool Transparent;
};

class SkinnedMeshes : public MeshRendererTest, public testing::WithParamInterface<SkinnedCase>
{
};

TEST_P(SkinnedMeshes, DrawInTheirBindPoseAsAMeshRendererDrawsTheSameMesh)
{
    // A backdrop in front of the skinned mesh and one behind it: depth and the transparent order both show.
    MakeQuad("Behind", Shape(-6.0f, -5.0f, 6.0f, 5.0f, 3.0f, Rgb(30, 160, 60)));
    MakeQuad("InFront", Shape(1.0f, 0.5f, 4.0f, 4.0f, -3.0f, Rgb(20, 40, 220)));
    QuadShape shape = Shape(-2.0f, -1.0f, 3.0f, 2.0f, 0.0f, Rgb(200, 80, 40, GetParam().Transparent ? 0.5f : 1.0f));
    shape.Transparent = GetParam().Transparent;
    shape.Corners = {Rgb(255, 255, 255), Rgb(255, 200, 200), Rgb(200, 255, 200), Rgb(200, 200, 255)};
    const QuadParts parts = MakeQuadParts("Figure", shape);
    GameObject& figure = Runtime->CreateObject("Figure");
    figure.GetTransform().LocalPosition = {0.5f, -0.5f, 0.0f};
    figure.GetTransform().LocalScale = {1.5f, 1.0f, 1.0f};
    auto& plain = figure.AddComponent<MeshRenderer>();
    plain.SetMesh(parts.Shape);
    plain.SetMaterial(parts.Look);
    const RenderSurface expected = Render();

    plain.SetEnabled(false);
    const RenderSurface without = Render();
    auto& skinned = figure.AddComponent<SkinnedMeshRenderer>();
    skinned.SetSharedMesh(parts.Shape);
    skinned.SetMaterial(parts.Look);
    const RenderSurface drawn = Render();

    EXPECT_NE(without.Pixels(), expected.Pixels()); // the figure shows
    EXPECT_EQ(drawn.Pixels(), expected.Pixels());
    EXPECT_EQ(skinned.WorldBoundsCentre(), plain.WorldBoundsCentre());
}

TEST_F(MeshRendererTest, ASkinnedMeshIsDrawnWhereItsBonesHaveMovedIt)
{
    // A quad of 2 x 2 around the origin, its right half on a bone that then moves 3 units up: the right corners
    // follow, so the quad's right edge stands at y 2 to 4 while its left edge stays at -1 to 1.
    auto look = std::make_shared<Material>("Skin");
    look->SetColor(Material::kMainColor, Rgb(200, 60, 40));
    auto mesh = std::make_shared<Mesh>("Skin");
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetTriangles(std::vector<std::int32_t>{0, 1, 2, 2, 3, 0});
    BoneWeight left;
    left.Weight = {1, 0, 0, 0};
    BoneWeight right;
    right.BoneIndex = {1, 0, 0, 0};
    right.Weight = {1, 0, 0, 0};
    mesh->SetBoneWeights({left, left, right, right});
    mesh->SetBindPoses({Matrix4x4(), Matrix4x4()});
    mesh->UploadMeshData(true);
    GameObject& figure = Runtime->CreateObject("Figure");
    GameObject& still = Runtime->CreateObject("Still");
    GameObject& lifted = Runtime->CreateObject("Lifted");
    still.GetTransform().SetParent(&figure.GetTransform());
    lifted.GetTransform().SetParent(&figure.GetTransform());
    auto& skinned = figure.AddComponent<SkinnedMeshRenderer>();
    skinned.SetSharedMesh(mesh);
    skinned.SetMaterial(look);
    skinned.Bones = {&still.GetTransform(), &lifted.GetTransform()};

    const RenderSurface bind = Render();
    ExpectNear(At(bind, 0.8f, 0.5f), Color32{200, 60, 40, 255});
    ExpectNear(At(bind, 0.8f, 3.0f), Color32{0, 0, 0, 255});
    lifted.GetTransform().LocalPosition = {0, 3, 0};
    const RenderSurface posed = Render();
    ExpectNear(At(posed, 0.8f, 3.5f), Color32{200, 60, 40, 255});
    ExpectNear(At(posed, 0.8f, 0.5f), Color32{0, 0, 0, 255});
    ExpectNear(At(posed, -0.8f, 0.0f), Color32{200, 60, 40, 255});
}

TEST_F(MeshRendererTest, EachSubMeshDrawsWithTheMaterialOfItsSlot)
{
    // Two quads side by side in one mesh, one sub-mesh each; a third sub-mesh has no material slot and is not drawn.
    auto mesh = std::make_shared<Mesh>("Parts");
    mesh->SetVertices({{-3, -1, 0},
                       {-3, 1, 0},
                       {-1, 1, 0},
                       {-1, -1, 0},
                       {1, -1, 0},
                       {1, 1, 0},
                       {3, 1, 0},
                       {3, -1, 0},
                       {-1, 2, 0},
                       {-1, 4, 0},
                       {1, 4, 0},
                       {1, 2, 0}});
    mesh->SetTriangles(std::vector<std::int32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4, 8, 9, 10, 10, 11, 8});
    mesh->SetSubMeshCount(3);
    mesh->SetSubMesh(0, {.IndexStart = 0, .IndexCount = 6, .FirstVertex = 0, .VertexCount = 0});
    mesh->SetSubMesh(1, {.IndexStart = 6, .IndexCount = 6, .FirstVertex = 0, .VertexCount = 0});
    mesh->SetSubMesh(2, {.IndexStart = 12, .IndexCount = 6, .FirstVertex = 0, .VertexCount = 0});
    mesh->UploadMeshData(false);
    auto red = std::make_shared<Material>("Red");
    red->SetColor(Material::kMainColor, Rgb(220, 30, 30));
    auto blue = std::make_shared<Material>("Blue");
    blue->SetColor(Material::kMainColor, Rgb(30, 30, 220));
    auto& renderer = Runtime->CreateObject("Parts").AddComponent<MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterials({red, blue});
    const RenderSurface drawn = Render();
    ExpectNear(At(drawn, -2.0f, 0.0f), Color32{220, 30, 30, 255});
    ExpectNear(At(drawn, 2.0f, 0.0f), Color32{30, 30, 220, 255});
    ExpectNear(At(drawn, 0.0f, 3.0f), Color32{0, 0, 0, 255});

    // Without materials every sub-mesh is drawn white.
    renderer.SetSharedMaterials({});
    ExpectNear(At(Render(), 0.0f, 3.0f), Color32{255, 255, 255, 255});
}

// The renderer's meshes rasterised by any number of threads in any number of row bands give the picture, the counts
// and the skipped triangles of all of it drawn on the calling thread: a seeded scene under a pitched perspective
// camera (a ground cut at the near plane, opaque and transparent quads overlapping at many depths, corner colours,
// back faces, a mesh with an index past its vertices and one with a vertex that is not a number).
TEST_F(MeshRendererTest, AnyThreadsAndBandsGiveTheBytesAndCountsOfOneThread)
{
    CameraUnderTest->Orthographic = false;
    CameraUnderTest->FieldOfView = 60.0f;
    Transform& eye = CameraUnderTest->Owner().GetTransform();
    eye.LocalPosition = {0.0f, 4.0f, -12.0f};
    eye.LocalRotation = Quaternion::Euler({15.0f, 0.0f, 0.0f});
    QuadShape ground = Shape(-60.0f, -60.0f, 60.0f, 60.0f, 0.0f, Rgb(90, 160, 70));
    ground.CullBackFaces = false;
    MakeQuad("Ground", ground).Owner().GetTransform().LocalRotation = Quaternion::Euler({90.0f, 0.0f, 0.0f});
    SeededFloats next(2024);
    for (int i = 0; i < 80; ++i)
    {
        const float x = next(-8.0f, 8.0f);
        const float y = next(-1.0f, 9.0f);
        const float size = next(0.2f, 4.0f);
        QuadShape quad = Shape(x, y, x + size, y + next(0.2f, 4.0f), next(-4.0f, 10.0f),
                               Rgb(static_cast<int>(next(0, 255)), static_cast<int>(next(0, 255)),
                                   static_cast<int>(next(0, 255)), i % 5 == 0 ? 0.6f : 1.0f));
        quad.Transparent = i % 5 == 0;
        quad.Clockwise = i % 9 != 4;
        if (i % 4 == 1)
            quad.Corners = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 255)};
        MakeQuad("Quad " + std::to_string(i), quad);
    }
    MeshRenderer& broken = MakeQuad("Broken", Shape(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, Rgb(255, 255, 255)));
    auto mesh = std::make_shared<Mesh>("broken");
    mesh->SetVertices({{-1.0f, 1.0f, 2.0f},
                       {-1.0f, 3.0f, 2.0f},
                       {1.0f, 3.0f, 2.0f},
                       {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}});
    mesh->SetTriangles(std::vector<std::int32_t>{0, 1, 2, 0, 2, 9, 0, 3, 2});
    mesh->UploadMeshData(false);
    broken.SetMesh(mesh);

    Renderer& renderer = Runtime->Extension<Renderer>();
    const auto skipped = [&renderer]
    {
        return std::pair(renderer.Diagnostics().Skipped(RenderFault::BadIndex),
                         renderer.Diagnostics().Skipped(RenderFault::NonFinite));
    };
    renderer.SetRasterThreads(1);
    const auto before = skipped();
    const RenderSurface reference = Render();
    const RasterStats expected = renderer.LastStats();
    const auto faults = std::pair(skipped().first - before.first, skipped().second - before.second);
    EXPECT_GT(expected.Triangles, 100);
    EXPECT_GT(expected.Culled, 0);
    EXPECT_GT(expected.Pixels, 160 * 120);
    EXPECT_EQ(faults, std::pair(std::int64_t{1}, std::int64_t{1}));

    struct Case
    {
        int Threads;
        int Bands;
    };
    for (const Case c :
         {Case{1, 0}, Case{1, 5}, Case{2, 0}, Case{3, 7}, Case{4, 0}, Case{4, 13}, Case{8, 120}, Case{5, 300}})
    {
        renderer.SetRasterThreads(c.Threads, c.Bands);
        EXPECT_EQ(renderer.RasterThreads(), c.Threads);
        // Several pictures in a row: between them the bands' stripes are cut again by what their rows took.
        for (int picture = 0; picture < 3; ++picture)
        {
            const auto from = skipped();
            const RenderSurface screen = Render();
            const RasterStats stats = renderer.LastStats();
            EXPECT_TRUE(screen.Pixels() == reference.Pixels()) << c.Threads << " threads, " << c.Bands << " bands";
            EXPECT_EQ(stats.Triangles, expected.Triangles) << c.Threads << " threads, " << c.Bands << " bands";
            EXPECT_EQ(stats.Culled, expected.Culled) << c.Threads << " threads, " << c.Bands << " bands";
            EXPECT_EQ(stats.Pixels, expected.Pixels) << c.Threads << " threads, " << c.Bands << " bands";
            EXPECT_EQ(stats.BadIndex, expected.BadIndex) << c.Threads << " threads, " << c.Bands << " bands";
            EXPECT_EQ(stats.NonFinite, expected.NonFinite) << c.Threads << " threads, " << c.Bands << " bands";
            EXPECT_EQ(std::pair(skipped().first - from.first, skipped().second - from.second), faults);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SkinnedMeshes,
                         testing::Values(SkinnedCase{"Opaque", false}, SkinnedCase{"Transparent", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine
