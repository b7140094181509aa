/*
 * Exercises render textures, the pool and renderer callback of RenderTargets, pixel reads into a
 * Texture2D, and live asset counts. The tests run on the Runtime that TestRuntime supplies, and
 * two table-driven suites cover size limits and clipping. Pixels reach the checks either straight
 * through Clear, or through a camera that clears its target and then calls the renderer callback.
 * The snapshot test joins these paths: temporary, camera, active target, ReadPixels, release.
 */
#include "engine/RenderTexture.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LiveCount.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/RenderTargets.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

namespace Ruvadi::Engine
{
namespace
{

class RenderTextureTest : public TestRuntime
{
protected:
    // Gives the camera an object of its own and a solid clear colour, so a test can tell from one
    // pixel which camera cleared a target. The render order test reads the object's name back
    // through Owner. Colour parts run from 0 to 1 and end up as bytes, so blue 1 reads back as
    // 255.
    Camera& MakeCamera(const std::string& name, Color background)
    {
        auto& camera = Runtime->CreateObject(name).AddComponent<Camera>();
        camera.ClearFlags = CameraClearFlags::SolidColor;
        camera.BackgroundColor = background;
        return camera;
    }
};

struct SizeCase
{
    const char* Name;
    int Width;
    int Height;
    // True when both sides lie within 1 to 8192; this one flag picks the expected value in each
    // check.
    bool Accepted;
};

class RenderTextureSize : public TestRuntime, public testing::WithParamInterface<SizeCase>
{
};

// The same sides go to a RenderTexture and a Texture2D, which keep the same limits. A refused
// render texture reports width 0 and logs one line: 8193 by 2 makes Create return false, while
// 8192 by 1 succeeds and keeps its width.
TEST_P(RenderTextureSize, RefusesSidesOutsideOneToTheLimit)
{
    const SizeCase& c = GetParam();
    RenderTexture texture(c.Width, c.Height, 24);
    EXPECT_EQ(texture.Create(), c.Accepted);
    EXPECT_EQ(texture.Width(), c.Accepted ? c.Width : 0);
    EXPECT_EQ(LinesContaining("render texture of"), c.Accepted ? 0 : 1);
    // Made after the log lines are counted, so nothing this constructor logs can disturb that
    // check.
    const Texture2D made(c.Width, c.Height);
    EXPECT_EQ(made.Width(), c.Accepted ? c.Width : 0);
    EXPECT_EQ(made.Pixels().size(), c.Accepted ? static_cast<std::size_t>(c.Width) * c.Height : 0u);
}

// One bad side is enough for refusal, so each refused row keeps its other side valid. The lambda
// turns Name into the test's suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, RenderTextureSize,
                         testing::Values(SizeCase{"Small", 1, 1, true}, SizeCase{"AtTheLimit", 8192, 1, true},
                                         SizeCase{"Zero", 0, 64, false}, SizeCase{"Negative", 64, -1, false},
                                         SizeCase{"AboveTheLimit", 8193, 2, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Pixels are made on demand: construction stores the description, and Clear creates the storage
// without a call to Create.
TEST_F(RenderTextureTest, KeepsItsDescriptionAndFreesItsPixelsOnRelease)
{
    RenderTexture texture(4, 2, 16, RenderTextureFormat::ARGBHalf);
    texture.SetName("CameraUIControl_ProcessNewData_RT");
    EXPECT_FALSE(texture.IsCreated());
    texture.Clear({1, 2, 3, 4});
    EXPECT_TRUE(texture.IsCreated());
    EXPECT_EQ(texture.GetPixel(3, 1), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(texture.Descriptor(), (RenderTextureDescriptor{4, 2, 16, RenderTextureFormat::ARGBHalf}));
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_TRUE(texture.Pixels().empty());
    // Reading after Release gives the default colour, although no pixels are left to read.
    EXPECT_EQ(texture.GetPixel(0, 0), Color32{});
    // A depth of 7 is not kept but becomes 24, whereas the 16 above is kept as given.
    EXPECT_EQ(RenderTexture(2, 2, 7).DepthBits(), 24);
}

// A temporary is handed out again when size and depth match. Here first is taken, returned, taken
// again and returned, so at the end it is the one free texture and other is the one in use.
TEST_F(RenderTextureTest, PoolsTemporariesByDescriptionAndRefusesASecondRelease)
{
    auto& targets = Runtime->Extension<RenderTargets>();
    auto first = targets.GetTemporary(64, 32, 24);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsTemporary());
    auto other = targets.GetTemporary(64, 32, 0);
    EXPECT_NE(other, first) << "another depth is another description";
    EXPECT_TRUE(targets.ReleaseTemporary(first));
    EXPECT_EQ(targets.GetTemporary(64, 32, 24), first) << "a free temporary of the same description is handed out";
    EXPECT_TRUE(targets.ReleaseTemporary(first));
    EXPECT_FALSE(targets.ReleaseTemporary(first));
    EXPECT_EQ(LinesContaining("released twice"), 1);
    // A texture that did not come from the pool is refused, and neither count below changes.
    EXPECT_FALSE(targets.ReleaseTemporary(std::make_shared<RenderTexture>(2, 2, 0)));
    EXPECT_EQ(targets.TemporariesInUse(), 1);
    EXPECT_EQ(targets.TemporariesFree(), 1);
    // A side of 0 yields null, so callers must test the result before using it.
    EXPECT_EQ(targets.GetTemporary(0, 5), nullptr);
}

// A frame draws the cameras that have a target and an active object, in rising Depth. Both share
// one target, so the later one wins: Back clears it to red, then Front, at depth 1, clears it to
// blue.
TEST_F(RenderTextureTest, RendersCamerasWithATargetInTheFrameLowestDepthFirst)
{
    Camera& back = MakeCamera("Back", {1, 0, 0, 1});
    Camera& front = MakeCamera("Front", {0, 0, 1, 1});
    Camera& screen = MakeCamera("Screen", {0, 1, 0, 1});
    front.Depth = 1;
    auto shared = std::make_shared<RenderTexture>(8, 4, 24);
    front.SetTargetTexture(shared);
    back.SetTargetTexture(shared);
    std::vector<std::string> order;
    // The callback runs after the camera's clear, so the blue byte it records is the clear colour:
    // 0 for Back, 255 for Front. It stays installed and holds order by reference, which is why
    // order is emptied before each later frame.
    Runtime->Extension<RenderTargets>().SetRenderer(
        [&order](Camera& camera, RenderTexture& target)
        { order.push_back(camera.Owner().Name() + ":" + std::to_string(target.GetPixel(0, 0).b)); });
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"Back:0", "Front:255"})) << "each is cleared before it is drawn";
    EXPECT_EQ(shared->GetPixel(7, 3), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(front.Aspect(), 2.0f) << "the aspect follows the target";
    EXPECT_NE(screen.Aspect(), 2.0f);

    back.Owner().SetActive(false);
    order.clear();
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"Front:255"}));
    // Without a target Front drops out of the frame, though its object is still active.
    front.SetTargetTexture(nullptr);
    order.clear();
    Frame();
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(screen.Render()) << "a camera without a target has nothing to render into";
}

// The copy must come before the release, because the release also unsets the active target that
// ReadPixels is given.
TEST_F(RenderTextureTest, TakesASnapshotThroughATemporaryIntoATexture)
{
    Camera& camera = MakeCamera("Snapshot", {0, 1, 0, 1});
    auto& targets = Runtime->Extension<RenderTargets>();
    // Marks one corner over the green clear, so a flipped copy would show: turned upside down, the
    // mark would land at (0, 0).
    targets.SetRenderer([](Camera&, RenderTexture& target) { target.SetPixel(0, 3, {9, 9, 9, 255}); });
    auto temp = targets.GetTemporary(4, 4, 24);
    camera.SetTargetTexture(temp);
    // Render draws at once, without waiting for a Frame.
    ASSERT_TRUE(camera.Render());
    // Detached before the release, so the camera no longer points at a texture the pool may hand
    // out again.
    camera.SetTargetTexture(nullptr);
    targets.SetActive(temp);
    Texture2D picture(4, 4, TextureFormat::ARGB32);
    ASSERT_TRUE(picture.ReadPixels(*targets.Active(), {0, 0, 4, 4}, 0, 0));
    picture.Apply();
    EXPECT_TRUE(targets.ReleaseTemporary(temp));
    EXPECT_EQ(targets.Active(), nullptr) << "a released temporary is no longer the active target";
    EXPECT_EQ(picture.GetPixel(0, 3), (Color32{9, 9, 9, 255})) << "the bottom row of both";
    EXPECT_EQ(picture.GetPixel(2, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(picture.ApplyCount(), 1);
}

struct ReadCase
{
    const char* Name;
    Rect Source;
    int DestX;
    int DestY;
    int Copied; // pixels that took the source's colour
};

class ReadPixelsClipping : public TestRuntime, public testing::WithParamInterface<ReadCase>
{
};

// Red 200 does not occur in a fresh destination, so counting it counts the copied pixels. The copy
// is cut against both the 4 by 4 source and the 3 by 3 destination.
TEST_P(ReadPixelsClipping, CopiesOnlyWhatLiesInsideBoth)
{
    const ReadCase& c = GetParam();
    RenderTexture source(4, 4, 0);
    source.Clear({200, 0, 0, 255});
    Texture2D dest(3, 3);
    dest.ReadPixels(source, c.Source, c.DestX, c.DestY);
    int copied = 0;
    for (const auto& pixel : dest.Pixels())
        copied += pixel.r == 200 ? 1 : 0;
    EXPECT_EQ(copied, c.Copied);
}

// Whole is limited by the destination: 3 by 3 gives 9. BeforeTheSource covers -2 up to but not
// including 1, so only source pixel (0, 0) remains. BeforeTheDestination shifts by -1, so only
// source pixel (1, 1) lands, on (0, 0). A width that is NaN copies nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ReadPixelsClipping,
                         testing::Values(ReadCase{"Whole", {0, 0, 4, 4}, 0, 0, 9},
                                         ReadCase{"PastTheSource", {3, 3, 10, 10}, 0, 0, 1},
                                         ReadCase{"BeforeTheSource", {-2, -2, 3, 3}, 0, 0, 1},
                                         ReadCase{"PastTheDestination", {0, 0, 4, 4}, 2, 2, 1},
                                         ReadCase{"BeforeTheDestination", {0, 0, 2, 2}, -1, -1, 1},
                                         ReadCase{"Outside", {10, 10, 2, 2}, 0, 0, 0},
                                         ReadCase{"NotFinite", {0, 0, NAN, 2}, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Counts are compared with a starting snapshot, since other assets may already be alive when the
// test begins.
TEST_F(RenderTextureTest, CountsLiveAssetsPerKindSoAReplacedOneIsSeenFreed)
{
    const LiveCounts before = LiveCounts::Now();
    auto texture = std::make_shared<Texture2D>(4, 4);
    auto sprite = Sprite::FromTexture("icon", texture);
    auto target = std::make_shared<RenderTexture>(8, 8, 0);
    auto mesh = std::make_unique<Mesh>("quad");
    auto material = std::make_unique<Material>("ui");
    EXPECT_EQ(LiveCounts::Now(), (LiveCounts{before.Textures + 1, before.RenderTextures + 1, before.Sprites + 1,
                                             before.Meshes + 1, before.Materials + 1}));
    const Texture2D copy = *texture;
    EXPECT_EQ(LiveCounts::Now().Textures, before.Textures + 2) << "a copy is a texture of its own";
    texture.reset();
    EXPECT_EQ(LiveCounts::Now().Textures, before.Textures + 2) << "the sprite still holds it";
    sprite.reset();
    target.reset();
    mesh.reset();
    material.reset();
    // Textures end one above the start because copy lives until the test returns; the original
    // went when the sprite, its last holder, was reset.
    EXPECT_EQ(LiveCounts::Now(), (LiveCounts{before.Textures + 1, before.RenderTextures, before.Sprites, before.Meshes,
                                             before.Materials}));
}

} // namespace
} // namespace Ruvadi::Engine
