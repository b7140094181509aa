/*
 * Checks a viewer in which one object carries three scripts: one swaps environments, one places
 * characters and one orbits the camera by touch. Choices enter through the character script, which
 * passes environment choices on, and the height of a placed character moves the camera's orbit
 * centre. Loads finish on later frames, so a test makes its choice, checks what changed at once,
 * and then runs a few frames before it checks the result. Gestures are scripted from the next
 * frame on and begin away from the corner control unless a touch on the interface is wanted.
 */
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Primitive.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "samples/devscenes/EnvironmentViewer.h"
#include "samples/devscenes/TestCamNav.h"
#include "samples/devscenes/TestCharacterViewer.h"
#include "samples/devscenes/tests/DevScenesUiScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Engine::Vector2;
using Engine::Vector3;

// Two environments and two characters in content; the viewer's object with its three scripts; a camera.
class ViewerScene : public Testing::DevScenesUiScene
{
protected:
    // Content is registered and the interface built before the scripts, which are configured on an
    // inactive object. Activating it last means they start with their references and lists in
    // place.
    void SetUp() override
    {
        DevScenesUiScene::SetUp();
        // The key and the scene name differ: "env_Forest" is what the viewer loads, "Forest" is
        // what GetScene finds, and "Forest ground" is the only root object in it.
        for (const char* name : {"Forest", "Cave"})
        {
            Runtime->RegisterSceneBuilder(name,
                                          [name = std::string(name)](Engine::Runtime& runtime, Engine::Scene& scene)
                                          { runtime.CreateObject(name + " ground", &scene); });
            Runtime->Content().RegisterScene(std::string("env_") + name, name);
        }
        // A character two units tall standing on the origin.
        Runtime->Content().Register("char_knight", std::make_shared<Engine::ObjectTemplate>(
                                                       "Knight",
                                                       [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                       {
                                                           auto& body = Engine::Primitive::Create(
                                                               runtime, Engine::PrimitiveType::Sphere, "Knight");
                                                           // Stretched to two units and raised by one, the body
                                                           // reaches from y = 0 to y = 2, so half its height is
                                                           // 1.
                                                           body.GetTransform().LocalScale = Vector3(1, 2, 1);
                                                           body.GetTransform().LocalPosition = Vector3(0, 1, 0);
                                                           return body;
                                                       }));
        // A bare object without a renderer, so this character has no visible size.
        Runtime->Content().Register(
            "char_mage", std::make_shared<Engine::ObjectTemplate>("Mage",
                                                                  [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                                  { return runtime.CreateObject("Mage"); }));

        CameraObject = &Runtime->CreateObject(Engine::Camera::kMainCameraName);
        Cam = &CameraObject->AddComponent<Engine::Camera>();
        // Five units from the origin; the camera script takes its orbit distance from this
        // starting position.
        CameraObject->GetTransform().LocalPosition = Vector3(0, 0, -5);

        Light = &Runtime->CreateObject("Base light");
        Engine::Canvas& canvas = MakeCanvasWithCornerControl();
        CharacterBox = &MakeRect("Characters", canvas.GetRectTransform()).Owner().AddComponent<Engine::Dropdown>();
        SceneBox = &MakeRect("Scenes", canvas.GetRectTransform()).Owner().AddComponent<Engine::Dropdown>();
        Name = &MakeRect("Name", canvas.GetRectTransform()).Owner().AddComponent<Engine::Text>();

        Scripts = &Runtime->CreateObject("Viewer");
        Scripts->SetActive(false);
        Environments = &Scripts->AddComponent<EnvironmentViewer>();
        // Environment numbers count from 1 in this list, Forest being 1 and Cave 2, because 0
        // means no environment.
        Environments->SetAvailableScenes({{"env_Forest", {}}, {"env_Cave", {}}});
        Viewer = &Scripts->AddComponent<TestCharacterViewer>();
        Viewer->_characterDropDown = CharacterBox;
        Viewer->_sceneDropDown = SceneBox;
        Viewer->_NameField = Name;
        Viewer->_baseLight = Light;
        // The last entry has an empty key, so it stands for a character that cannot be loaded.
        Viewer->_characters = {{"char_knight", {}}, {"char_mage", {}}, {"", {}}};
        Viewer->_characterNames = {"Sir Knight", "Mage"}; // the third character has no name
        Viewer->_sceneNames = {"Forest", "Cave"};
        Nav = &Scripts->AddComponent<TestCamNav>();
        Nav->_cam = Cam;
        Scripts->SetActive(true);
        // One frame runs before the test body, so the tests begin with the scripts already
        // started.
        Frame();
    }

    Engine::GameObject* CameraObject = nullptr;
    Engine::Camera* Cam = nullptr;
    Engine::GameObject* Light = nullptr;
    Engine::Dropdown* CharacterBox = nullptr;
    Engine::Dropdown* SceneBox = nullptr;
    Engine::Text* Name = nullptr;
    Engine::GameObject* Scripts = nullptr;
    EnvironmentViewer* Environments = nullptr;
    TestCharacterViewer* Viewer = nullptr;
    TestCamNav* Nav = nullptr;
};

std::vector<std::string> OptionTexts(const Engine::Dropdown& dropdown)
{
    std::vector<std::string> texts;
    for (const auto& option : dropdown.Options())
        texts.push_back(option.Text);
    return texts;
}

// With "None" at 0, option n stands for character n - 1. The options come from the names, so the
// third character, which has no name, gets none.
TEST_F(ViewerScene, FillsBothDropdownsWithNoneFirst)
{
    EXPECT_EQ(OptionTexts(*CharacterBox), (std::vector<std::string>{"None", "Sir Knight", "Mage"}));
    EXPECT_EQ(OptionTexts(*SceneBox), (std::vector<std::string>{"None", "Forest", "Cave"}));
}

TEST_F(ViewerScene, PlacesTheChosenCharacterNamesItAndFramesTheCameraOnHalfItsHeight)
{
    Viewer->OnCharacterSelected(1);
    // The load is pending as soon as the choice is made; the character itself appears only in the
    // frames that follow.
    EXPECT_TRUE(Viewer->IsLoading());
    Frames(3);
    ASSERT_NE(Viewer->Character(), nullptr);
    EXPECT_EQ(Viewer->Character()->Name(), "Knight");
    EXPECT_EQ(Name->GetText(), "Sir Knight");
    EXPECT_EQ(CharacterBox->Value(), 1);
    // Half of the Knight's two units, so the camera turns around its middle and not its feet.
    EXPECT_NEAR(Nav->RotationOffset().y, 1.0f, 1e-5f);
    EXPECT_FALSE(Viewer->IsLoading());
    // The loaded template is released once the character has been placed, and the placed character
    // does not depend on it any longer.
    EXPECT_EQ(Runtime->Content().CountsOf("char_knight").Released, 1);
}

TEST_F(ViewerScene, IgnoresAChoiceMadeWhileALoadIsPending)
{
    Viewer->OnCharacterSelected(1);
    Viewer->OnCharacterSelected(2);
    Viewer->OnNextCharacterSelected();
    // Option 1 is index 0. Neither the second choice nor the next button moved the index, so both
    // were dropped rather than queued.
    EXPECT_EQ(Viewer->CharacterIndex(), 0);
    Frames(3);
    EXPECT_EQ(Viewer->Character()->Name(), "Knight");
    EXPECT_EQ(CharacterBox->Value(), 1);
}

TEST_F(ViewerScene, NoneRemovesThePlacedCharacterAndEmptiesTheName)
{
    Viewer->OnCharacterSelected(1);
    Frames(3);
    ASSERT_NE(Viewer->Character(), nullptr);
    Viewer->OnCharacterSelected(0);
    // The frame lets the destruction finish, so that the search by name below no longer finds the
    // object.
    Frame();
    EXPECT_EQ(Viewer->Character(), nullptr);
    EXPECT_EQ(Runtime->Find("Knight"), nullptr);
    EXPECT_EQ(Name->GetText(), "");
    EXPECT_FALSE(Viewer->IsLoading());
}

TEST_F(ViewerScene, ACharacterWithoutANameGetsTheEmptyNameAndAReferenceWithoutKeyLoadsNothing)
{
    // The third entry now has a key that loads, but still no name: option 3 is index 2, and only
    // the indices 0 and 1 have names.
    Viewer->_characters[2] = {"char_mage", {}};
    Viewer->OnCharacterSelected(3);
    Frames(3);
    ASSERT_NE(Viewer->Character(), nullptr);
    EXPECT_EQ(Name->GetText(), "");
    Viewer->_characters[2] = {"", {}};
    Viewer->OnCharacterSelected(3);
    EXPECT_FALSE(Viewer->IsLoading());
    // No frame has run since the choice, so the mage placed before is given up by the call itself,
    // even though nothing replaces it.
    EXPECT_EQ(Viewer->Character(), nullptr);
    // An option past the list of characters loads nothing either.
    Viewer->OnCharacterSelected(9);
    EXPECT_FALSE(Viewer->IsLoading());
    // The index is stored even when it lies past the list: option 9 gives 8 with only three
    // characters. Code that reads it has to check the range first.
    EXPECT_EQ(Viewer->CharacterIndex(), 8);
}

// One press of the previous or next button. From is the current index, with -1 for no character,
// and Expected is empty when there is nothing to step to.
struct StepCase
{
    const char* Name;
    int From;
    int Step;
    int Count;
    std::optional<int> Expected;
};

// StepIndex is static and works on numbers alone, so these cases need no scene.
class ViewerStep : public testing::TestWithParam<StepCase>
{
};

TEST_P(ViewerStep, WrapsThePreviousAndNextButtons)
{
    EXPECT_EQ(TestCharacterViewer::StepIndex(GetParam().From, GetParam().Step, GetParam().Count), GetParam().Expected);
}

// The results fit (From + Step + Count) % Count: from 3 one step on gives 8 % 4 = 0, and from 0
// one step back gives 3 % 4 = 3. Since None is -1, one step back from it gives 2 % 4 = 2 and not
// the last index. A count of zero has no remainder, so it needs its own empty result.
INSTANTIATE_TEST_SUITE_P(Cases, ViewerStep,
                         testing::Values(StepCase{"NextFromNoneIsTheFirst", -1, 1, 4, 0},
                                         StepCase{"PreviousFromNoneIsTheOneBeforeLast", -1, -1, 4, 2},
                                         StepCase{"NextFromTheLastWraps", 3, 1, 4, 0},
                                         StepCase{"PreviousFromTheFirstWraps", 0, -1, 4, 3},
                                         StepCase{"NoCharactersGivesNothing", 0, 1, 0, std::nullopt},
                                         StepCase{"NoCharactersFromNone", -1, -1, 0, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ViewerScene, PreviousAndNextDoNothingWithoutCharacters)
{
    Viewer->_characters.clear();
    Viewer->OnNextCharacterSelected();
    Viewer->OnPrevCharacterSelected();
    // -1 is the index for no character; with an empty list neither button may move it.
    EXPECT_EQ(Viewer->CharacterIndex(), -1);
    EXPECT_FALSE(Viewer->IsLoading());
}

TEST_F(ViewerScene, EnvironmentZeroTurnsTheSceneLightOnAndAnyOtherOff)
{
    Viewer->OnSceneSelected(2);
    // The light follows the choice at once, before the environment has loaded.
    EXPECT_FALSE(Light->ActiveSelf());
    Frames(3);
    EXPECT_EQ(Runtime->GetScene("Cave") != nullptr, true);
    ASSERT_TRUE(Environments->CurrentSceneRoots().has_value());
    EXPECT_EQ(Environments->CurrentSceneRoots()->front()->Name(), "Cave ground");
    Viewer->OnSceneSelected(0);
    EXPECT_TRUE(Light->ActiveSelf());
    Frames(3);
    // The unload takes frames too, so the scene is looked up only after a few of them, while the
    // light was already back on.
    EXPECT_EQ(Runtime->GetScene("Cave"), nullptr);
    EXPECT_FALSE(Environments->CurrentSceneRoots().has_value());
}

TEST_F(ViewerScene, StartsTheUnloadAndTheLoadOfAChangeInOneFrame)
{
    int loaded = 0;
    int unloaded = 0;
    Environments->OnEnvLoaded = [&]
    {
        ++loaded;
    };
    Environments->OnEnvUnloaded = [&]
    {
        ++unloaded;
    };
    Environments->SetCurrentSceneIndex(1);
    Environments->UpdateEnvironment();
    Frames(3);
    ASSERT_NE(Runtime->GetScene("Forest"), nullptr);
    // Read after the first environment is in place, so that only the change from Forest to Cave is
    // counted. That change is one unload and one load, hence the two rebuilds expected below.
    const int rebuilds = Runtime->LightProbeRebuilds();
    Environments->SetCurrentSceneIndex(2);
    Environments->UpdateEnvironment();
    // Both operations were started by the call: neither waited for a frame.
    EXPECT_FALSE(Environments->IsUpdating());
    Frames(3);
    EXPECT_EQ(Runtime->GetScene("Forest"), nullptr);
    EXPECT_NE(Runtime->GetScene("Cave"), nullptr);
    // Forest and Cave were each loaded once, and only Forest was unloaded.
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(Runtime->LightProbeRebuilds(), rebuilds + 2);
}

TEST_F(ViewerScene, AChangeDuringALoadWaitsForItAndLeavesOneEnvironment)
{
    Environments->SetCurrentSceneIndex(1);
    Environments->UpdateEnvironment();
    Environments->SetCurrentSceneIndex(2);
    Environments->UpdateEnvironment();
    // Unlike a change made after a finished load, this one arrives while Forest is still loading,
    // so the call returns with the update unfinished.
    EXPECT_TRUE(Environments->IsUpdating());
    // Twice the usual number of frames, because Forest has to finish loading before it can be
    // swapped for Cave.
    Frames(6);
    EXPECT_EQ(Runtime->GetScene("Forest"), nullptr);
    EXPECT_NE(Runtime->GetScene("Cave"), nullptr);
}

TEST_F(ViewerScene, DisablingUnloadsTheEnvironment)
{
    Environments->SetCurrentSceneIndex(1);
    Environments->UpdateEnvironment();
    Frames(3);
    Scripts->SetActive(false);
    Frames(2);
    EXPECT_EQ(Runtime->GetScene("Forest"), nullptr);
}

TEST_F(ViewerScene, PinchingApartByAHundredPixelsMovesTheCameraOneUnitCloser)
{
    const float before = Nav->CamDistance();
    Engine::InputScript script;
    // The fingers go from 200 to 300 pixels apart within five frames. A hundred pixels are worth
    // one unit, so each pixel counts for 0.01. The eight frames below leave room for the gesture
    // to end.
    script.Pinch(Next(), {540, 1170}, 200, 300, 5);
    Play(std::move(script));
    Frames(8);
    EXPECT_NEAR(Nav->CamDistance(), before - 1.0f, 1e-4f);
}

TEST_F(ViewerScene, ADragAcrossTheScreenTurnsTheYawBy200AndThePitchStopsAt90)
{
    const float yaw = Nav->Angle().y;
    Engine::InputScript script;
    // A full screen width of 1080 pixels is worth 200 degrees. The drag ends at x = 1380, beyond
    // the screen's edge, and still counts in full.
    script.Drag(Next(), 0, {300, 1000}, {300 + 1080, 1000}, 6);
    Play(std::move(script));
    Frames(9);
    EXPECT_NEAR(Nav->Angle().y, yaw + 200.0f, 1e-3f);
    Engine::InputScript up;
    // Two screen heights would be 400 degrees, far more than the range allows, so the pitch has to
    // stop at its limit. Dragging upwards lowers the pitch.
    up.Drag(Next(), 0, {500, 300}, {500, 300 + 2340 * 2}, 6);
    Play(std::move(up));
    Frames(9);
    EXPECT_FLOAT_EQ(Nav->Angle().x, -90.0f);
    Engine::InputScript down;
    // The way back starts from the -90 reached above. The 180 degrees to the other limit are well
    // within the 400 of this drag.
    down.Drag(Next(), 0, {500, 2300}, {500, 2300 - 2340 * 2}, 6);
    Play(std::move(down));
    Frames(9);
    EXPECT_FLOAT_EQ(Nav->Angle().x, 90.0f);
}

TEST_F(ViewerScene, RotatingTheCharacterTurnsItInsteadOfTheCamera)
{
    // A character has to be placed first, since the drag turns that object.
    Viewer->OnCharacterSelected(1);
    Frames(3);
    Nav->ToggleRotate();
    const float yaw = Nav->Angle().y;
    Engine::InputScript script;
    script.Drag(Next(), 0, {300, 1000}, {300 + 270, 1000}, 3);
    Play(std::move(script));
    Frames(6);
    EXPECT_FLOAT_EQ(Nav->Angle().y, yaw);
    // 270 pixels are a quarter of the 1080 wide screen, and a quarter of 200 degrees is 50.
    EXPECT_NEAR(Viewer->Character()->GetTransform().LocalRotation.EulerAngles().y, 50.0f, 1e-3f);
}

TEST_F(ViewerScene, ATouchBegunOverAControlBlocksTheCameraUntilEveryFingerIsLifted)
{
    const float yaw = Nav->Angle().y;
    Engine::InputScript script;
    const std::int64_t start = Next();
    // This finger lands on the corner control, which covers 0 to 200 on both axes. Where a touch
    // begins decides the block, so moving it off the control later does not lift it.
    script.Down(start, 0, {100, 100});
    // The second finger begins on free ground, yet its drag of 300 pixels must not turn the camera
    // while the first is still down.
    script.Down(start + 2, 1, {600, 1200});
    script.Move(start + 3, 1, {900, 1200});
    script.Move(start + 3, 0, {600, 1000});
    script.Up(start + 4, 0);
    script.Up(start + 4, 1);
    // A new touch after both fingers are up. Its 270 pixels are the only movement that may reach
    // the yaw, which gives the 50 degrees expected at the end.
    script.Down(start + 6, 0, {600, 1000});
    script.Move(start + 7, 0, {870, 1000});
    Play(std::move(script));
    // These frames play start to start + 3, up to and including both moves; the next four play the
    // lifting and the new drag.
    Frames(4);
    EXPECT_TRUE(Nav->InputBlocked());
    EXPECT_FLOAT_EQ(Nav->Angle().y, yaw);
    Frames(4);
    EXPECT_FALSE(Nav->InputBlocked());
    EXPECT_NEAR(Nav->Angle().y, yaw + 50.0f, 1e-3f);
}

TEST_F(ViewerScene, PlacesTheCameraAroundTheOrbitCentre)
{
    Nav->SetRotationOffset({0, 1, 0});
    // The new centre shows in the camera's position only after a frame has run.
    Frame();
    // No turn: the camera stands the orbit distance behind the centre, lifted by the pan offset (0, 1).
    EXPECT_NEAR(CameraObject->GetTransform().LocalPosition.x, 0.0f, 1e-5f);
    EXPECT_NEAR(CameraObject->GetTransform().LocalPosition.y, 1.0f, 1e-5f);
    EXPECT_NEAR(CameraObject->GetTransform().LocalPosition.z, -5.0f, 1e-5f);
}

// A tilt of -10 degrees can also be read back from a rotation as 350. Taken as it is, that lies
// outside the limits of -90 to 90, and the first drag would throw the camera to 90.
TEST(TestCamNavStart, ReadsACameraTiltedTenDegreesUpAsMinusTenSoADragDoesNotSnapIt)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    auto& cameraObject = runtime.CreateObject(Engine::Camera::kMainCameraName);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    cameraObject.GetTransform().LocalRotation = Engine::Quaternion::Euler({-10, 0, 0});
    cameraObject.GetTransform().LocalPosition = Vector3(0, 0, -4);
    auto& holder = runtime.CreateObject("Nav");
    holder.SetActive(false);
    auto& nav = holder.AddComponent<TestCamNav>();
    nav._cam = &camera;
    holder.SetActive(true);
    // The clock is manual, so time passes only through Advance, which is why it comes before each
    // Tick. This first tick lets the script read the camera's pose.
    clock->Advance(0.1);
    runtime.Tick();
    EXPECT_NEAR(nav.Angle().x, -10.0f, 1e-3f);
    EXPECT_NEAR(nav.CamDistance(), 4.0f, 1e-5f);
    Engine::InputScript script;
    script.Drag(runtime.FrameCount() + 1, 0, {500, 1000}, {500, 1000 + 23.4f}, 1);
    runtime.Extension<Engine::InputState>().Play(std::move(script));
    for (int i = 0; i < 4; ++i)
    {
        clock->Advance(0.1);
        runtime.Tick();
    }
    // 23.4 pixels of 2340 at 200 degrees a screen: two degrees further up, not a snap to a clamp.
    EXPECT_NEAR(nav.Angle().x, -12.0f, 1e-3f);
}

} // namespace
} // namespace Ruvadi::App
