/*
 * Runs the real AutoPositioningState inside a SequenceRunner, with thin box colliders as the
 * scanned room, and checks where it puts the beacon and the wall portal. A test builds the room
 * and poses the camera first, then calls Start for one evaluation or Settle for two, because the
 * first one just finds the floor. A camera at rest is not evaluated again by running frames, so
 * later passes either move it or call Evaluate directly. The results are read from the previews
 * and, after a confirmation, from the runner's own beacon and wall plane.
 */
#include "economy/packopening/AutoPositioningState.h"

#include "core/Singleton.h"
#include "economy/packopening/BeaconCallback.h"
#include "economy/packopening/PackOpeningManager.h"
#include "economy/packopening/PositioningPreview.h"
#include "economy/packopening/SequenceRunner.h"
#include "economy/packopening/tests/FakeMeshManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

using Engine::Vector3;
using Sub = AutoPositioningState::PositioningState;
using Preview = PositioningPreview::PreviewState;

// Compares axis by axis, so a failure names the axis that is off. The default tolerance of 0.02 is
// as large as a wall is thick; tests of exact copies pass a tighter one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 0.02f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// A room of thin boxes, a main camera, and the AR scene's runner whose AutoPositioning state is under test.
class AutoPositioningTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        // Both managers are in place before a test can create the runner and its state. TearDown
        // clears them before the runtime goes.
        Core::Singleton<IPackOpeningManager>::Set(Manager);
        Core::Singleton<Map::IMeshManager>::Set(Meshes);
        auto& camera = Runtime->CreateObject(Engine::Camera::kMainCameraName);
        camera.AddComponent<Engine::Camera>();
        Camera = &camera;
    }
    void TearDown() override
    {
        Core::Singleton<Map::IMeshManager>::Clear();
        Core::Singleton<IPackOpeningManager>::Clear();
        TestRuntime::TearDown();
    }

    // A horizontal slab whose top is at `top`, spanning x and z from the low corner to the high one.
    void Floor(float top, float x0, float x1, float z0, float z1)
    {
        auto& box = Runtime->CreateObject("Floor").AddComponent<Engine::BoxCollider>();
        // The centre lies half the 0.02 thickness below the top: Floor(-1.5f, ...) is centred at y
        // -1.51, which puts its upper face at exactly -1.5.
        box.Owner().GetTransform().LocalPosition = {(x0 + x1) * 0.5f, top - 0.01f, (z0 + z1) * 0.5f};
        box.Size = {x1 - x0, 0.02f, z1 - z0};
    }
    // A wall facing -z whose face is at z, spanning x from x0 to x1 and y from -3 to 3.
    Engine::GameObject& Wall(float z, float x0, float x1)
    {
        auto& box = Runtime->CreateObject("Wall").AddComponent<Engine::BoxCollider>();
        // The same half thickness, away from the viewer: Wall(3.0f, ...) is centred at z 3.01, so
        // a ray travelling along +z meets it at 3.0.
        box.Owner().GetTransform().LocalPosition = {(x0 + x1) * 0.5f, 0.0f, z + 0.01f};
        box.Size = {x1 - x0, 6.0f, 0.02f};
        return box.Owner();
    }

    void LookFrom(Vector3 position, Vector3 forward)
    {
        // The direction is normalised here, so tests can write it loosely; {0, -1, 1} is a view 45
        // degrees down.
        Camera->GetTransform().SetPositionAndRotation(position, Engine::Quaternion::LookRotation(forward.Normalized()));
    }

    PositioningPreview& MakePreview(const std::string& name)
    {
        auto& object = Runtime->CreateObject(name);
        auto& preview = object.AddComponent<PositioningPreview>();
        // Gives the preview a separate child object for each of its three looks, so none of the
        // references is null when it switches state.
        for (auto* child : {&preview.m_Invalid, &preview.m_Valid, &preview.m_ValidAlt})
        {
            auto& part = Runtime->CreateObject(name + "Part");
            part.GetTransform().SetParent(&object.GetTransform());
            *child = &part;
        }
        return preview;
    }

    // The scene, with the runner already in AutoPositioning and one frame run.
    AutoPositioningState& Start(bool beaconCallback = true, bool beaconAnimator = true)
    {
        auto& root = Runtime->CreateObject("ARHeroReveal");
        SequenceRunnerSettings settings;
        auto& beacon = Runtime->CreateObject("Beacon");
        // The beacon starts hidden, which lets the tests see that a confirmation, and nothing
        // earlier, shows it.
        beacon.SetActive(false);
        if (beaconAnimator)
        {
            auto& animator = beacon.AddComponent<Engine::Animator>();
            animator.AddParameter("Land", Engine::AnimatorParameterType::Trigger);
            // Idle loops until the "Land" trigger moves the animator into a landing that plays
            // once for 0.5 s. The test that opens the beacon without a callback depends on that
            // length.
            const int idle = animator.AddState("Idle", 1.0f, true);
            const int land = animator.AddState("Land", 0.5f, false);
            animator.AddTransition(idle, land,
                                   {{Engine::Animator::StringToHash("Land"), Engine::AnimatorConditionMode::If, 0}});
            Animator = &animator;
        }
        if (beaconCallback)
            Callback = &beacon.AddComponent<BeaconCallback>();
        settings.Beacon = &beacon;
        settings.WallPlane = &Runtime->CreateObject("WallPlane");
        auto& stateObject = Runtime->CreateObject("AutoPositioning");
        // Kept inactive while its previews, button and title are assigned, so the state does not
        // become active half wired.
        stateObject.SetActive(false);
        auto& state = stateObject.AddComponent<AutoPositioningState>();
        BeaconPreview = &MakePreview("BeaconPreview");
        WallPreview = &MakePreview("WallPreview");
        state.m_BeaconPositionPreview = BeaconPreview->Owner().GetComponentShared<PositioningPreview>();
        state.m_WallPortalPositionPreview = WallPreview->Owner().GetComponentShared<PositioningPreview>();
        auto& ui = Runtime->CreateObject("Confirm");
        Confirm = &ui.AddComponent<Engine::Button>();
        state.m_ConfirmButton = ui.GetComponentShared<Engine::Button>();
        auto& title = Runtime->CreateObject("Title");
        Title = &title.AddComponent<Engine::Text>();
        state.m_Title = title.GetComponentShared<Engine::Text>();
        settings.States.push_back(stateObject.GetComponentShared<AutoPositioningState>());
        // The settings are moved into the runner, so the beacon, the wall plane and the state list
        // must be complete by now.
        Runner = &root.AddComponent<SequenceRunner>(std::move(settings));
        Frame();
        Runner->ChangeState(SequenceState::AutoPositioning);
        // This frame makes the state's first evaluation; the one before the state change belongs
        // to the runner alone.
        Frame();
        return state;
    }

    // The scene started and evaluated once more from where the camera stands: the first evaluation finds the floor
    // and enters Positioning, the next one positions.
    AutoPositioningState& Settle(bool beaconCallback = true, bool beaconAnimator = true)
    {
        auto& state = Start(beaconCallback, beaconAnimator);
        const auto& camera = Camera->GetTransform();
        // Calls the state directly, because another Frame with the same camera pose would evaluate
        // nothing.
        state.Evaluate(camera.Position(), camera.Rotation() * Vector3::Forward());
        return state;
    }

    std::shared_ptr<PackOpeningManager> Manager = std::make_shared<PackOpeningManager>();
    std::shared_ptr<Testing::FakeMeshManager> Meshes = std::make_shared<Testing::FakeMeshManager>();
    Engine::GameObject* Camera = nullptr;
    SequenceRunner* Runner = nullptr;
    PositioningPreview* BeaconPreview = nullptr;
    PositioningPreview* WallPreview = nullptr;
    Engine::Button* Confirm = nullptr;
    Engine::Text* Title = nullptr;
    Engine::Animator* Animator = nullptr;
    BeaconCallback* Callback = nullptr;
};

// One evaluation both finds the floor and leaves the floor search. The placement is not part of
// it, which is why the placement tests use Settle.
TEST_F(AutoPositioningTest, TheFirstFrameEvaluatesAndFindsTheFloor)
{
    Floor(-1.5f, -4, 4, -4, 4);
    LookFrom({0, 0, 0}, {0, -0.3f, 1});
    auto& state = Start();

    EXPECT_EQ(state.Evaluations(), 1);
    EXPECT_TRUE(state.FloorLocated());
    EXPECT_NEAR(state.FloorHeight(), -1.5f, 1e-3f);
    EXPECT_EQ(state.SubState(), Sub::Positioning);
    EXPECT_EQ(Title->GetText(), "Look around to find a beacon location");
    EXPECT_TRUE(Meshes->Scanning && Meshes->Collision);
}

TEST_F(AutoPositioningTest, AStillCameraChangesNothingEvenWhenTheRoomGrows)
{
    Floor(-1.5f, -4, 4, -4, 4);
    LookFrom({0, 0, 0}, {0, 0, 1});
    auto& state = Start();
    ASSERT_FALSE(state.WallPlaneLocated());
    // The wall appears after the first evaluation, so it can be noticed only by a second one, and
    // five frames with a still camera bring none.
    Wall(3.0f, -4, 4);
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(state.Evaluations(), 1);
    EXPECT_FALSE(state.WallPlaneLocated());

    LookFrom({0, 0, 0.15f}, {0, 0, 1}); // moved more than 0.1
    Frame();
    EXPECT_EQ(state.Evaluations(), 2);
    EXPECT_TRUE(state.WallPlaneLocated());
}

// The fan runs 1.5 above the floor, at y 0, and meets the wall's face at z 3, so the portal lands
// at (0, 0, 3). The beacon stands 1.25 before it on the floor: 3 - 1.25 gives z 1.75 at y -1.5.
// The normal points back at the camera.
TEST_F(AutoPositioningTest, AWallInFrontPlacesThePortalAboveTheFloorAndTheBeaconBeforeIt)
{
    Floor(-1.5f, -4, 4, -4, 4);
    Wall(3.0f, -4, 4);
    LookFrom({0, 0, 0}, {0, 0, 1});
    auto& state = Settle();

    ASSERT_TRUE(state.WallPlaneLocated());
    ExpectNear(state.WallPlanePosition(), {0, 0, 3});
    ExpectNear(state.WallPlaneNormal(), {0, 0, -1}, 1e-3f);
    ExpectNear(WallPreview->Owner().GetTransform().Position(), {0, 0, 3});
    ExpectNear(BeaconPreview->Owner().GetTransform().Position(), {0, -1.5f, 1.75f});
    EXPECT_EQ(WallPreview->State(), Preview::Valid);
    EXPECT_TRUE(WallPreview->Owner().ActiveSelf() && BeaconPreview->Owner().ActiveSelf());
    EXPECT_TRUE(Confirm->Interactable());
}

// One ground height and whether the wall is then accepted. The heights lie on both sides of the
// regular 1.5, and the lowest distance, 1.1, is too small.
struct GroundCase
{
    const char* Name;
    float GroundBelowPortal; // the ground's height under the beacon spot, below the fan (at y 0)
    bool Accepted;
};

class WallHeight : public AutoPositioningTest, public testing::WithParamInterface<GroundCase>
{
};

// The fan runs at 1.5 m above the floor under the camera; the ground before the wall is higher or lower.
TEST_P(WallHeight, IsCheckedAgainstTheGroundBeforeTheWall)
{
    // The two floors meet at z 1.1. The camera at z 0 stands over the first, which fixes the fan
    // at y 0, while the beacon spot at z 1.75 lies on the second, whose height varies.
    Floor(-1.5f, -4, 4, -4, 1.1f);
    Floor(-GetParam().GroundBelowPortal, -4, 4, 1.1f, 3.0f);
    Wall(3.0f, -4, 4);
    LookFrom({0, 0, 0}, {0, 0, 1});
    auto& state = Settle();

    ASSERT_EQ(state.WallPlaneLocated(), GetParam().Accepted);
    // The portal follows the ground before the wall and not the fan that found it: ground at -1.3
    // gives a portal at y 0.2, ground at -1.7 one at -0.2.
    if (GetParam().Accepted)
        EXPECT_NEAR(state.WallPlanePosition().y, -GetParam().GroundBelowPortal + 1.5f, 0.01f)
            << "the portal is 1.5 m above the found ground";
}

INSTANTIATE_TEST_SUITE_P(Heights, WallHeight,
                         testing::Values(GroundCase{"Centre13", 1.3f, true}, GroundCase{"Centre17", 1.7f, true},
                                         GroundCase{"Centre11", 1.1f, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The left wall is nearer, at z 2 against z 3, and is also met first, yet it loses. The angle to
// the view direction decides, not the distance or the order of the rays.
TEST_F(AutoPositioningTest, OfTwoWallsTheOneCloserToTheViewWins)
{
    Floor(-1.5f, -4, 4, -4, 4);
    Wall(2.0f, -4, -0.1f); // the first fan ray's wall, seen further off the view direction
    Wall(3.0f, 0.1f, 4);
    LookFrom({0, 0, 0}, {0, 0, 1});
    auto& state = Settle();

    ASSERT_TRUE(state.WallPlaneLocated());
    EXPECT_NEAR(state.WallPlanePosition().z, 3.0f, 0.02f);
    EXPECT_GT(state.WallPlanePosition().x, 0.0f);
}

// The walls mirror each other about the view direction, so their angles tie. A later ray's wall
// must be strictly better to replace the one held, which keeps the left wall and a negative x.
TEST_F(AutoPositioningTest, OfTwoWallsAtEqualAnglesTheFirstFanRaysWallStays)
{
    Floor(-1.5f, -4, 4, -4, 4);
    Wall(3.0f, -4, -0.1f);
    Wall(3.0f, 0.1f, 4);
    LookFrom({0, 0, 0}, {0, 0, 1});
    auto& state = Settle();

    ASSERT_TRUE(state.WallPlaneLocated());
    EXPECT_LT(state.WallPlanePosition().x, 0.0f);
}

TEST_F(AutoPositioningTest, LookingLevelOrUpWithoutAWallOffersNoPlacement)
{
    Floor(-1.5f, -4, 4, -4, 4);
    for (const Vector3 forward : {Vector3{0, 0, 1}, Vector3{0, 0.6f, 1}})
    {
        LookFrom({0, 0, 0}, forward);
        auto& state = Settle();
        EXPECT_FALSE(state.WallPlaneLocated());
        EXPECT_FALSE(state.InAirWallPlaneLocated());
        EXPECT_FALSE(BeaconPreview->Owner().ActiveSelf());
        EXPECT_FALSE(WallPreview->Owner().ActiveSelf());
        EXPECT_FALSE(Confirm->Interactable());
        // The next pass calls Settle again and builds a whole new scene, so the old runner is
        // destroyed first, and the frame lets that take effect. The floor stays for both passes.
        Runtime->Destroy(Runner->Owner());
        Frame();
    }
}

// Looking 45 degrees down from the origin, the view meets the floor at z 1.5. With no wall, the
// portal takes its place from the beacon: 1.5 above it and 1.25 further along the view, the same
// spacing as in front of a real wall.
TEST_F(AutoPositioningTest, WithoutAWallThePortalStandsInTheAirBehindTheBeacon)
{
    Floor(-1.5f, -4, 4, -4, 4);
    LookFrom({0, 0, 0}, {0, -1, 1});
    auto& state = Settle();

    ASSERT_TRUE(state.InAirWallPlaneLocated());
    const Vector3 beacon = BeaconPreview->Owner().GetTransform().Position();
    const Vector3 portal = WallPreview->Owner().GetTransform().Position();
    EXPECT_NEAR(beacon.y, -1.5f, 0.01f);
    ExpectNear(portal - beacon, {0, 1.5f, 1.25f}, 1e-3f);
    EXPECT_EQ(BeaconPreview->State(), Preview::ValidAlt);

    // Confirming hands the previewed positions to the runner's own objects, hence the tight
    // tolerance, and marks the wall plane as being in the air.
    state.OnConfirmButtonPressed();
    EXPECT_TRUE(Runner->WallPlaneIsInAir());
    ExpectNear(Runner->WallPlane()->GetTransform().Position(), portal, 1e-4f);
    ExpectNear(Runner->Beacon()->GetTransform().Position(), beacon, 1e-4f);
}

// One arrangement of ignored objects, with the answer expected both before and after they are
// added.
struct IgnoredCase
{
    const char* Name;
    bool RealWall;    // a wall at z 4.5, out of reach of a wall test started from the ignored wall
    bool IgnoredWall; // a wall at z 1.5 before it, on "Ignore Raycast"
    bool IgnoredSlab; // a slab above the floor under the view ray, on "Ignore Raycast"
    bool WallFound;
};

class IgnoredLayer : public AutoPositioningTest, public testing::WithParamInterface<IgnoredCase>
{
};

// Every ray of the positioning meets only the default layers: what lies on "Ignore Raycast" changes no placement.
// The placement is taken without the ignored objects, then again from the same pose with them.
TEST_P(IgnoredLayer, WhatLiesOnIgnoreRaycastChangesNoPlacement)
{
    constexpr int kIgnoreRaycast = 2;
    Floor(-1.5f, -6, 6, -6, 6);
    if (GetParam().RealWall)
        Wall(4.5f, -6, 6);
    // With a wall the view is level, so the fan can find it. Without one it looks down, since a
    // level view would offer no placement to compare.
    LookFrom({0, 0, 0}, GetParam().RealWall ? Vector3{0, 0, 1} : Vector3{0, -1, 1});
    auto& state = Settle();
    ASSERT_EQ(state.WallPlaneLocated(), GetParam().WallFound);
    ASSERT_TRUE(state.WallPlaneLocated() || state.InAirWallPlaneLocated());
    const Vector3 beacon = BeaconPreview->Owner().GetTransform().Position();
    const Vector3 portal = WallPreview->Owner().GetTransform().Position();

    // The ignored objects are added only after the first placement has been read, so the same
    // state and pose give both results and any difference comes from these objects.
    if (GetParam().IgnoredWall)
        Wall(1.5f, -6, 6).SetLayer(kIgnoreRaycast);
    if (GetParam().IgnoredSlab)
    {
        auto& slab = Runtime->CreateObject("Slab").AddComponent<Engine::BoxCollider>();
        // The slab's top is at y -0.49 and it spans z from -1 to 3. The downward view would cross
        // it near z 0.49, well before the floor, and so would move the beacon if the layer were
        // not skipped.
        slab.Owner().GetTransform().LocalPosition = {0.0f, -0.5f, 1.0f};
        slab.Size = {12.0f, 0.02f, 4.0f};
        slab.Owner().SetLayer(kIgnoreRaycast);
    }
    const auto& camera = Camera->GetTransform();
    state.Evaluate(camera.Position(), camera.Rotation() * Vector3::Forward());

    EXPECT_EQ(state.WallPlaneLocated(), GetParam().WallFound);
    ExpectNear(BeaconPreview->Owner().GetTransform().Position(), beacon, 1e-4f);
    ExpectNear(WallPreview->Owner().GetTransform().Position(), portal, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoredLayer,
                         testing::Values(IgnoredCase{"WallBehindAnIgnoredOne", true, true, false, true},
                                         IgnoredCase{"InAirOverAnIgnoredSlab", false, false, true, false},
                                         IgnoredCase{"InAirBehindBoth", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AutoPositioningTest, TheFloorHeightOnlyMovesDown)
{
    // The floors meet at x 2. The camera starts over the one at -1.5, then moves to x 5 over the
    // one at -1.8. Each move is far longer than 0.1, so a single Frame evaluates it.
    Floor(-1.5f, -4, 2, -4, 4);
    Floor(-1.8f, 2, 8, -4, 4);
    LookFrom({0, 0, 0}, {0, 0, 1});
    auto& state = Start();
    EXPECT_NEAR(state.FloorHeight(), -1.5f, 1e-3f);

    LookFrom({5, 0, 0}, {0, 0, 1});
    Frame();
    EXPECT_NEAR(state.FloorHeight(), -1.8f, 1e-3f);

    // Back over the higher floor, the height stays at the lowest value found, so the evaluation
    // order matters: -1.5, then -1.8, then -1.8 again.
    LookFrom({0, 0, 0}, {0, 0, 1});
    Frame();
    EXPECT_NEAR(state.FloorHeight(), -1.8f, 1e-3f) << "the higher floor found again does not raise it";
}

TEST_F(AutoPositioningTest, ConfirmingLandsTheBeaconAndItsOpeningAdvancesTheSequence)
{
    Floor(-1.5f, -4, 4, -4, 4);
    Wall(3.0f, -4, 4);
    LookFrom({0, 0, 0}, {0, 0, 1});
    auto& state = Settle();

    state.OnConfirmButtonPressed();
    EXPECT_EQ(state.SubState(), Sub::BeaconOpening);
    EXPECT_FALSE(Runner->WallPlaneIsInAir());
    EXPECT_TRUE(Runner->Beacon()->ActiveSelf());
    EXPECT_EQ(Animator->GetBool(Engine::Animator::StringToHash("Land")), std::optional<bool>(true));
    EXPECT_EQ(Title->GetText(), "Beacon deploying");
    EXPECT_FALSE(Confirm->Interactable());
    // With a callback present, time alone must not open the beacon, however many frames pass.
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_EQ(Runner->State(), SequenceState::AutoPositioning) << "a beacon with a callback waits for it";

    // The sequence advances inside this call; no frame is needed between the beacon's report and
    // the next state.
    Callback->OnOpened();
    EXPECT_EQ(Runner->State(), SequenceState::PlaySequence);
    EXPECT_EQ(state.SubState(), Sub::End);
}

// Without a callback, the end of the landing takes its place as the signal to open. The missing
// component is reported once, at the confirmation.
TEST_F(AutoPositioningTest, ABeaconWithoutACallbackIsReportedAndOpensOnceLanded)
{
    Floor(-1.5f, -4, 4, -4, 4);
    Wall(3.0f, -4, 4);
    LookFrom({0, 0, 0}, {0, 0, 1});
    auto& state = Settle(/*beaconCallback=*/false);
    state.OnConfirmButtonPressed();
    EXPECT_EQ(LinesContaining("has no BeaconCallback"), 1);

    // The landing lasts 0.5 s, which is 15 steps of 1/30 s, so 60 rounds are ample. The bound
    // turns a beacon that never opens into a failed check and not an endless loop.
    for (int frame = 0; frame < 60 && Runner->State() == SequenceState::AutoPositioning; ++frame)
    {
        Frame();
        Animator->Advance(1.0 / 30);
    }
    EXPECT_EQ(Runner->State(), SequenceState::PlaySequence);
}

TEST_F(AutoPositioningTest, ABeaconWithNeitherCallbackNorAnimatorOpensAtTheNextFrame)
{
    Floor(-1.5f, -4, 4, -4, 4);
    Wall(3.0f, -4, 4);
    LookFrom({0, 0, 0}, {0, 0, 1});
    auto& state = Settle(/*beaconCallback=*/false, /*beaconAnimator=*/false);
    state.OnConfirmButtonPressed();
    // With nothing to wait for, the opening is still put off to the next frame, so the code that
    // handles the press finishes in the state it began in.
    EXPECT_EQ(Runner->State(), SequenceState::AutoPositioning) << "not within the press";

    Frame();
    EXPECT_EQ(Runner->State(), SequenceState::PlaySequence);
}

TEST_F(AutoPositioningTest, ACameraPoseThatIsNotANumberChangesNothingAndIsNotKept)
{
    Floor(-1.5f, -4, 4, -4, 4);
    Wall(3.0f, -4, 4);
    LookFrom({0, 0, 0}, {0, 0, 1});
    auto& state = Settle();
    ASSERT_TRUE(state.WallPlaneLocated());
    const int evaluations = state.Evaluations();
    const float nan = std::nanf("");
    // The pose reaches the state both ways, through the camera in a frame and through a direct
    // call, and neither may count as an evaluation.
    Camera->GetTransform().LocalPosition = {nan, 0.0f, 0.0f};
    Frame();
    state.Evaluate({nan, nan, nan}, {0, 0, 1});
    EXPECT_EQ(state.Evaluations(), evaluations);
    EXPECT_TRUE(state.WallPlaneLocated()) << "the placement stays as it was";

    // The distance from the last real pose, the origin, is 0.5, above the 0.1 needed. Had the
    // invalid pose been kept, the distance would not be a number, no comparison with it would
    // hold, and the state would stop reacting to the camera.
    LookFrom({0.5f, 0, 0}, {0, 0, 1}); // a real pose again is measured against the last real one
    Frame();
    EXPECT_EQ(state.Evaluations(), evaluations + 1);
    EXPECT_NEAR(state.WallPlanePosition().x, 0.5f, 0.02f);
}

// The room is empty, so the state never leaves the floor search. A press that gets through at this
// point must neither change the sub-state nor show the beacon.
TEST_F(AutoPositioningTest, APressWithoutAPlacementPlacesNothing)
{
    LookFrom({0, 0, 0}, {0, 0, 1});
    auto& state = Start();
    EXPECT_EQ(state.SubState(), Sub::LocatingFloor);
    EXPECT_EQ(Title->GetText(), "Locating Floor");

    state.OnConfirmButtonPressed();
    EXPECT_EQ(state.SubState(), Sub::LocatingFloor);
    EXPECT_FALSE(Runner->Beacon()->ActiveSelf());
}

} // namespace
} // namespace Ruvadi::Economy::PackOpening
