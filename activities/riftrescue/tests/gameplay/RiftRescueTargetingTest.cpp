/*
 * Follows a drag from pointer events to a ray in the world. The panel turns a screen point into a
 * position of 0 to 1 within its touch area; the targeting maps that through its two curves to a
 * point on the cast-to plane and aims at it from a start on the cast-from plane. A release inside
 * the area is reported through CastComplete, while leaving the area cancels. The tests call the
 * targeting directly with ready-made pulls, or go through the panel, whose Start in the first
 * frame connects the two.
 */
#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"
#include "activities/riftrescue/RiftRescueInputPanel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

using Engine::Vector2;
using Engine::Vector3;

// A camera at (0, 1, -10) looking along +z, the cast-from plane at z = -5, the aim area at z = 10 spanning x -3..3
// and y 0..4, and a touch area of 1000 x 500 pixels with its lower-left corner at (40, 60).
class RiftRescueTargetingTest : public Engine::TestRuntime
{
protected:
    // The base has to go first, because everything below creates its objects in Runtime.
    void SetUp() override
    {
        TestRuntime::SetUp();
        // The name is what makes this the runtime's main camera, which the targeting falls back on
        // while SceneCamera is empty.
        auto& cameraObject = Runtime->CreateObject(Engine::Camera::kMainCameraName);
        cameraObject.AddComponent<Engine::Camera>();
        cameraObject.GetTransform().LocalPosition = Vector3(0, 1, -10);

        auto& aim = Runtime->CreateObject("Targeting");
        Arrow = &Runtime->CreateObject("Arrow");
        // Hidden from the start, so an active arrow later on can only come from a drag.
        Arrow->SetActive(false);
        Targeting = &aim.AddComponent<RiftRescueFixedPlaneTargeting>();
        // The curves run from the normalised position to an offset from the cast-to plane's
        // origin: 0.5 gives x = 0 and y = 2. Their end values are also the bounds of the aim area.
        Targeting->Configure({.ArrowUi = Arrow,
                              .CastFromPlaneOrigin = {0, 0, -5},
                              .CastToPlaneOrigin = {0, 0, 10},
                              .MaxZDistance = 30,
                              .MinZDistance = -6,
                              .XCurve = Engine::AnimationCurve::Linear(0, -3, 1, 3),
                              .YCurve = Engine::AnimationCurve::Linear(0, 0, 1, 4),
                              .ProjectionLine = {},
                              .ProjectionDistance = 0.5f,
                              .SceneCamera = {}});
        Targeting->CastComplete().Add([this](const RiftRescueCastTargetingData& data) { Casts.push_back(data); });

        auto& panelObject = Runtime->CreateObject("Input");
        auto& rect = panelObject.AddComponent<Engine::RectTransform>();
        // With the pivot at (0, 0) the object's position is the area's lower-left corner, on which
        // the pixel figures in the tests depend.
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({1000, 500});
        panelObject.GetTransform().LocalPosition = Vector3(40, 60, 0);
        auto& image = Runtime->CreateObject("ShotImage");
        Group = &image.AddComponent<Engine::CanvasGroup>();
        Panel = &panelObject.AddComponent<RiftRescueInputPanel>();
        Panel->Configure({.TouchRect = Engine::MakeWeakRef(&rect),
                          .ShotImageGroup = Engine::MakeWeakRef(Group),
                          .TweenVisibilityTime = 0.25f,
                          .Targeting = Engine::MakeWeakRef(Targeting)});
        Frame(); // Start: the panel feeds the targeting
    }

    // The screen positions are the same for each pull, so different aims can come only from the
    // normalised end position.
    static RiftRescuePullData PullAt(Vector2 normalized, RiftRescuePullData::State state)
    {
        return {.ScreenSpaceStartPos = {0, 0},
                .ScreenSpaceEndPosition = {540, 1170},
                .NormalizedStartPos = {0.5f, 0.5f},
                .NormalizedEndPosition = normalized,
                .PullState = state};
    }
    Engine::PointerEventData Pointer(Vector2 at)
    {
        Engine::PointerEventData data;
        data.Position = at;
        // Shows the gesture as running and owned by the panel, so that a test can see whether the
        // panel ends it.
        data.Dragging = true;
        data.PointerDrag = &Panel->Owner();
        return data;
    }
    static void ExpectAimsAt(const RiftRescueCastTargetingData& aim, Vector3 point)
    {
        const Vector3 toPoint = point - aim.WorldSpaceTargetingRay.Origin;
        // The cross product of two unit vectors is the sine of the angle between them, so 0 means
        // parallel. It is also 0 for a ray pointing directly away, which the dot product below
        // rules out.
        const Vector3 off = Vector3::Cross(aim.WorldSpaceTargetingRay.Direction, toPoint.Normalized());
        EXPECT_NEAR(off.Magnitude(), 0.0f, 1e-4f);
        EXPECT_GT(Vector3::Dot(aim.WorldSpaceTargetingRay.Direction, toPoint), 0.0f);
        EXPECT_NEAR(aim.WorldSpaceTargetingRay.Direction.Magnitude(), 1.0f, 1e-5f);
    }

    Engine::GameObject* Arrow = nullptr;
    RiftRescueFixedPlaneTargeting* Targeting = nullptr;
    RiftRescueInputPanel* Panel = nullptr;
    Engine::CanvasGroup* Group = nullptr;
    std::vector<RiftRescueCastTargetingData> Casts;
};

TEST_F(RiftRescueTargetingTest, FixesTheAimAreaFromTheCurvesEnds)
{
    EXPECT_FLOAT_EQ(Targeting->XMin(), -3.0f);
    EXPECT_FLOAT_EQ(Targeting->XMax(), 3.0f);
    EXPECT_FLOAT_EQ(Targeting->YMin(), 0.0f);
    EXPECT_FLOAT_EQ(Targeting->YMax(), 4.0f);
}

TEST_F(RiftRescueTargetingTest, AimsAtTheCornersOfTheAimAreaFromTheCastFromPlane)
{
    const auto topRight = Targeting->BuildTargetingData(PullAt({1, 1}, RiftRescuePullData::State::Complete));
    // The position (1, 1) takes both curves at their ends, x = 3 and y = 4, on the plane at z =
    // 10.
    ExpectAimsAt(topRight, {3, 4, 10});
    EXPECT_NEAR(topRight.WorldSpaceTargetingRay.Origin.z, -5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(topRight.MaxZDistance, 30.0f);
    EXPECT_FLOAT_EQ(topRight.MinZDistance, -6.0f);
    ExpectAimsAt(Targeting->BuildTargetingData(PullAt({0, 0}, RiftRescuePullData::State::Complete)), {-3, 0, 10});
}

TEST_F(RiftRescueTargetingTest, WhereTheDragBeganDoesNotChangeTheAim)
{
    auto pull = PullAt({0.25f, 0.75f}, RiftRescuePullData::State::Complete);
    const auto first = Targeting->BuildTargetingData(pull);
    pull.ScreenSpaceStartPos = {900, 20};
    pull.NormalizedStartPos = {0.9f, 0.1f};
    const auto second = Targeting->BuildTargetingData(pull);
    // Compared exactly, without a tolerance: the start of the drag must not enter the calculation
    // at all.
    EXPECT_EQ(first.WorldSpaceTargetingRay.Direction, second.WorldSpaceTargetingRay.Direction);
    EXPECT_EQ(first.WorldSpaceTargetingRay.Origin, second.WorldSpaceTargetingRay.Origin);
}

TEST_F(RiftRescueTargetingTest, AnAimPointOnTheStartGivesTheZeroDirection)
{
    // Built only to learn where the ray starts, so that the aim point can be moved onto that spot.
    const auto start = Targeting->BuildTargetingData(PullAt({0.5f, 0.5f}, RiftRescuePullData::State::Complete));
    auto settings = Targeting->Values();
    settings.CastToPlaneOrigin = start.WorldSpaceTargetingRay.Origin;
    // Curves that are 0 everywhere add no offset, so the aim point is the plane's origin whatever
    // the pull.
    settings.XCurve = Engine::AnimationCurve::Constant(0, 1, 0);
    settings.YCurve = Engine::AnimationCurve::Constant(0, 1, 0);
    Targeting->Configure(settings);
    const auto same = Targeting->BuildTargetingData(PullAt({0.5f, 0.5f}, RiftRescuePullData::State::Complete));
    // Start and aim point coincide, so there is no direction to normalise. Users of the ray have
    // to expect a zero vector here and not a unit one.
    EXPECT_EQ(same.WorldSpaceTargetingRay.Direction, Vector3::Zero());
}

TEST_F(RiftRescueTargetingTest, TheScenesOwnCameraIsUsedOverTheRuntimesMainCamera)
{
    const auto fromMain = Targeting->BuildTargetingData(PullAt({0.5f, 0.5f}, RiftRescuePullData::State::Complete));
    auto& ownObject = Runtime->CreateObject("RiftRescueCamera");
    auto& own = ownObject.AddComponent<Engine::Camera>();
    ownObject.GetTransform().LocalPosition = Vector3(4, 1, -10);
    // Configure takes the full settings, so the present ones are copied and a single field is
    // changed.
    auto settings = Targeting->Values();
    settings.SceneCamera = Engine::MakeWeakRef(&own);
    Targeting->Configure(settings);
    const auto fromOwn = Targeting->BuildTargetingData(PullAt({0.5f, 0.5f}, RiftRescuePullData::State::Complete));
    // The cameras differ only by 4 in x, and the start of the ray shifts by the same 4. The aim
    // point belongs to the plane and stays at (0, 2, 10).
    EXPECT_NEAR(fromOwn.WorldSpaceTargetingRay.Origin.x - fromMain.WorldSpaceTargetingRay.Origin.x, 4.0f, 1e-3f);
    ExpectAimsAt(fromOwn, {0, 2, 10});
}

TEST_F(RiftRescueTargetingTest, TheNormalisedPointAimingAtAWorldPointAimsThere)
{
    // The curves read backwards: x is (1.5 + 3) / 6 = 0.75 and y is 3 / 4 = 0.75. Feeding the
    // result forwards again must return to the same point.
    const Vector2 normalized = Targeting->NormalizedPositionAiming({1.5f, 3.0f, 10.0f});
    EXPECT_NEAR(normalized.x, 0.75f, 1e-4f);
    EXPECT_NEAR(normalized.y, 0.75f, 1e-4f);
    ExpectAimsAt(Targeting->BuildTargetingData(PullAt(normalized, RiftRescuePullData::State::Complete)),
                 {1.5f, 3.0f, 10.0f});
}

TEST_F(RiftRescueTargetingTest, ADragInsideShowsTheArrowAndAReleaseInsideFiresOnce)
{
    // The centre of the area: (540 - 40) / 1000 and (310 - 60) / 500 are both 0.5.
    auto begin = Pointer({540, 310});
    Panel->OnBeginDrag(begin);
    const Vector2 topRight = *Panel->ScreenPointOf({1, 1});
    // 40 + 1000 and 60 + 500. The corner itself still counts as inside, as the drag and the
    // release there go on to show.
    EXPECT_FLOAT_EQ(topRight.x, 1040.0f);
    EXPECT_FLOAT_EQ(topRight.y, 560.0f);
    auto move = Pointer(topRight);
    Panel->OnDrag(move);
    EXPECT_TRUE(Arrow->ActiveSelf());
    // Dragging only previews the aim; the cast comes with the release.
    EXPECT_TRUE(Casts.empty());
    auto end = Pointer(topRight);
    Panel->OnEndDrag(end);
    EXPECT_FALSE(Arrow->ActiveSelf());
    ASSERT_EQ(Casts.size(), 1u);
    ExpectAimsAt(Casts[0], {3, 4, 10});
}

TEST_F(RiftRescueTargetingTest, ADragThatLeavesTheAreaCancelsEndsTheGestureAndOffersTheShotAgain)
{
    // Put in the blocked state first, so that the check at the end shows the cancel turning it
    // back on.
    Group->SetBlocksRaycasts(false);
    std::vector<RiftRescuePullData::State> completes;
    Panel->PullCompleteEvent().Add([&completes](const RiftRescuePullData& pull)
                                   { completes.push_back(pull.PullState); });
    auto begin = Pointer({540, 310});
    Panel->OnBeginDrag(begin);
    auto inside = Pointer({600, 300});
    Panel->OnDrag(inside);
    // The area ends at x = 1040, so this point lies beyond its right edge.
    auto outside = Pointer({1200, 300});
    Panel->OnDrag(outside);
    EXPECT_EQ(completes, (std::vector{RiftRescuePullData::State::Cancelled}));
    // The panel writes to the event it was handed: with the drag flag and its holder cleared, the
    // gesture is over although the pointer is still down.
    EXPECT_FALSE(outside.Dragging);
    EXPECT_EQ(outside.PointerDrag.Get(), nullptr);
    EXPECT_FALSE(Arrow->ActiveSelf());
    EXPECT_TRUE(Casts.empty());
    EXPECT_TRUE(Group->BlocksRaycasts());
}

TEST_F(RiftRescueTargetingTest, AReleaseOutsideTheAreaFiresNothing)
{
    auto begin = Pointer({540, 310});
    Panel->OnBeginDrag(begin);
    // Left of and below the corner at (40, 60). No OnDrag came before it, so the release has to be
    // judged by its own position.
    auto end = Pointer({20, 20});
    Panel->OnEndDrag(end);
    EXPECT_TRUE(Casts.empty());
}

TEST_F(RiftRescueTargetingTest, AFadeOutThatInterruptsAHalfFadeInStartsAtItsAlphaAndTakesHalfTheTime)
{
    Group->SetAlpha(0.0f);
    Panel->SetShotAvailable(true); // fade in over 0.25 s
    // Two steps of 1/16 s are 0.125 s, half of the fade. The wide bounds on the alpha leave the
    // shape of the easing open.
    Frame(0.0625);
    Frame(0.0625);
    const float reached = Group->Alpha();
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 0.8f);
    Panel->SetShotAvailable(false);
    int frames = 0;
    // The frame cap keeps a fade that never finishes from hanging the test.
    while (Panel->IsShotImageFading() && frames < 100)
    {
        Frame(0.0625);
        ++frames;
    }
    EXPECT_FLOAT_EQ(Group->Alpha(), 0.0f);
    // The half that remains takes 0.125 s, or two steps, with one to spare; a fade over the full
    // 0.25 s would need four and fail.
    EXPECT_LE(frames, 3); // about half of 0.25 s in steps of 1/16 s
    // An image that has faded out must not catch pointer events either.
    EXPECT_FALSE(Group->BlocksRaycasts());
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
