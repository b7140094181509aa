/*
 * Checks three components that place, scale or time an object during a frame: a depth offset along
 * the camera's view, a sprite stretched over the screen and a random start time for an animation.
 * The tests build a scene, run one or two frames and compare the transform or the animator state
 * with values worked out by hand or with a second generator.
 */
#include "boot/presentation/RandomOffsetAnimTest.h"
#include "boot/presentation/ResizeSpriteToScreen.h"
#include "boot/presentation/cameraOffset.h"
#include "engine/Camera.h"
#include "engine/RandomSource.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/tests/TestRuntime.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

namespace Ruvadi::Boot::Presentation
{
namespace
{

class Placement : public Engine::TestRuntime
{
protected:
    Engine::Camera& MainCamera(Engine::Vector3 position)
    {
        auto& object = Runtime->CreateObject(Engine::Camera::kMainCameraName);
        object.GetTransform().LocalPosition = position;
        return object.AddComponent<Engine::Camera>();
    }
};

struct DepthCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* Name;
    float Depth;
    bool Parented;
};
class CameraOffsetDepth : public Placement, public testing::WithParamInterface<DepthCase>
{
};

TEST_P(CameraOffsetDepth, KeepsTheAnchorsPlaceOnScreenAtTheSetDepth)
{
    const Engine::Camera& camera = MainCamera({0.0f, 0.0f, -10.0f});
    auto& parent = Runtime->CreateObject("Parent");
    parent.GetTransform().LocalPosition = {1.0f, 2.0f, 0.0f};
    auto& object = Runtime->CreateObject("Effect");
    if (GetParam().Parented)
        object.GetTransform().SetParent(&parent.GetTransform());
    object.GetTransform().LocalPosition = {0.5f, 0.5f, 0.0f};
    auto& offset = object.AddComponent<cameraOffset>();
    offset._depth = GetParam().Depth;
    Frame();
    // A second frame shows that the offset does not add up: with depth -1 the object must stay one
    // unit nearer than its anchor, not two.
    Frame();
    // A parented anchor is the parent's place plus the local one: (1, 2, 0) + (0.5, 0.5, 0) =
    // (1.5, 2.5, 0).
    const Engine::Vector3 anchor =
        GetParam().Parented ? Engine::Vector3{1.5f, 2.5f, 0.0f} : Engine::Vector3{0.5f, 0.5f, 0.0f};
    const Engine::Vector3 anchorOnScreen = camera.WorldToScreenPoint(anchor);
    const Engine::Vector3 placed = camera.WorldToScreenPoint(object.GetTransform().Position());
    EXPECT_NEAR(placed.x, anchorOnScreen.x, 1e-2f);
    EXPECT_NEAR(placed.y, anchorOnScreen.y, 1e-2f);
    // The screen point's z is the distance from the camera. The camera stands at z = -10 and the
    // anchor at z = 0, so depth -1 turns 10 into 9.
    EXPECT_NEAR(placed.z, anchorOnScreen.z + GetParam().Depth, 1e-4f);
    if (GetParam().Depth == 0.0f)
    {
        EXPECT_NEAR(object.GetTransform().Position().x, anchor.x, 1e-4f);
        EXPECT_NEAR(object.GetTransform().Position().y, anchor.y, 1e-4f);
        EXPECT_NEAR(object.GetTransform().Position().z, anchor.z, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraOffsetDepth,
                         testing::Values(DepthCase{"ZeroDepthStaysOnTheAnchor", 0.0f, false},
                                         DepthCase{"DefaultDepthComesNearer", -1.0f, false},
                                         DepthCase{"ParentedAnchorFollowsTheParent", -1.0f, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Placement, ACameraOffsetWithoutACameraLeavesTheObjectAlone)
{
    auto& object = Runtime->CreateObject("Effect");
    object.GetTransform().LocalPosition = {3.0f, 4.0f, 5.0f};
    object.AddComponent<cameraOffset>();
    Frame();
    EXPECT_EQ(object.GetTransform().Position(), (Engine::Vector3{3.0f, 4.0f, 5.0f}));
}

struct SpriteCase
{
    const char* Name;
    Engine::Rect Pixels;
    Engine::Vector3 Expected;
};
class ResizeSprite : public Placement, public testing::WithParamInterface<SpriteCase>
{
};

TEST_P(ResizeSprite, CoversTheOrthographicView)
{
    ASSERT_TRUE(Runtime->SetScreen({2000, 1000, Runtime->Screen().Dpi}));
    auto& camera = MainCamera({});
    camera.Orthographic = true;
    camera.OrthographicSize = 5.0f;
    auto texture = std::make_shared<Engine::Texture2D>(200, 200);
    Engine::Sprite sprite("Backdrop", texture, GetParam().Pixels);
    auto& object = Runtime->CreateObject("Backdrop");
    // A start scale that no case expects, so each axis has to be written, z included, and empty
    // bounds must reset the scale to 1 instead of leaving 7.
    object.GetTransform().LocalScale = {7.0f, 7.0f, 7.0f};
    object.AddComponent<Engine::SpriteRenderer>().SetSprite(&sprite);
    object.AddComponent<ResizeSpriteToScreen>();
    Frame();
    EXPECT_EQ(object.GetTransform().LocalScale, GetParam().Expected);
}

// The view is 2 x 5 = 10 units high and, at 2000 x 1000, 20 wide. 100 pixels make one unit, so a 1
// x 1 sprite needs scale (20, 10) and a 2 x 1 sprite (20 / 2, 10 / 1) = (10, 10).
INSTANTIATE_TEST_SUITE_P(Cases, ResizeSprite,
                         testing::Values(SpriteCase{"OneByOneUnit", {0, 0, 100, 100}, {20.0f, 10.0f, 1.0f}},
                                         SpriteCase{"TwoByOneUnits", {0, 0, 200, 100}, {10.0f, 10.0f, 1.0f}},
                                         SpriteCase{"EmptyBoundsKeepUnitScale", {0, 0, 0, 100}, {1.0f, 1.0f, 1.0f}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Placement, AnEmptySpriteIsReportedOnce)
{
    MainCamera({}).Orthographic = true;
    Engine::Sprite sprite("Empty");
    auto& object = Runtime->CreateObject("Backdrop");
    object.AddComponent<Engine::SpriteRenderer>().SetSprite(&sprite);
    object.AddComponent<ResizeSpriteToScreen>();
    Frame();
    // The bounds are still empty in this frame, but the count of lines must stay at 1.
    Frame();
    EXPECT_EQ(LinesContaining("bounds are empty"), 1);
}

TEST_F(Placement, RandomOffsetReplaysTheCurrentStateAtARandomTime)
{
    Runtime->Extension<Engine::RandomSource>().Seed(11);
    // A second generator with the same seed yields the same first number, so this holds only while
    // the component's draw is the first one taken from the runtime's source.
    const float expected = Engine::RandomSource(11).Range(0.0f, 1.0f);
    auto& object = Runtime->CreateObject("Flag");
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.AddState("Wave", 2.0f, true);
    animator.AddState("Rest", 1.0f, false);
    object.AddComponent<RandomOffsetAnimTest>();
    Frame();
    const auto info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.FullPathHash, Engine::Animator::StringToHash("Base Layer.Wave"));
    EXPECT_FLOAT_EQ(info.NormalizedTime, expected);
}

} // namespace
} // namespace Ruvadi::Boot::Presentation
