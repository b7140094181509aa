/*
 * Checks that a canvas reports its size in pixels: the screen's for an overlay canvas and one
 * nested in it, and the scaled rect for a world canvas.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/tests/UiTestScene.h"

namespace Ruvadi::Engine
{
namespace
{

class CanvasPixelSize : public UiTestScene
{
};

TEST_F(CanvasPixelSize, IsTheScreenForAnOverlayWhateverTheScaleAndTheRootsForANestedCanvas)
{
    ASSERT_TRUE(Runtime->SetScreen({1080, 1920, 420.0f}));
    Canvas& root = MakeCanvas();
    root.Owner().AddComponent<CanvasScaler>().SetScaleMode(ScaleMode::ScaleWithScreenSize);
    Frame();
    EXPECT_EQ(root.PixelSize(), Vector2(1080.0f, 1920.0f));
    RectTransform& inner = MakeRect("Inner", root.GetRectTransform());
    Canvas& nested = inner.Owner().AddComponent<Canvas>();
    // No frame runs after the nested canvas is added, so the answer cannot wait for a canvas
    // update.
    EXPECT_EQ(nested.PixelSize(), Vector2(1080.0f, 1920.0f));
}

TEST_F(CanvasPixelSize, IsTheRectTimesTheScaleInTheWorld)
{
    Canvas& world = MakeCanvas("World");
    world.SetRenderMode(RenderMode::WorldSpace);
    ASSERT_TRUE(world.SetScaleFactor(2.0f));
    ASSERT_TRUE(world.GetRectTransform()->SetSizeDelta({300.0f, 200.0f}));
    // 300 x 2 by 200 x 2, again without a frame.
    EXPECT_EQ(world.PixelSize(), Vector2(600.0f, 400.0f));
}

} // namespace
} // namespace Ruvadi::Engine
