/*
 * Runs the pack-opening sequence's capability check, scan and play states on a test runtime and
 * checks where the runner ends up. The fixture publishes a real PackOpeningManager and a fake mesh
 * manager as singletons, and the manager's state-changed event fills a list of the states entered.
 * A test first sets the device's answer, the permission, the meshes or the preference, then builds
 * the scene, and then either loads the runner or jumps to one state. Progress comes from stepping
 * frames or from raising the mesh event by hand.
 */
#include "arkit/ARSession.h"
#include "arkit/ARSessionManager.h"
#include "arkit/CapabilityChecker.h"
#include "arkit/SpatikControl.h"
#include "boot/PermissionRequestHelper.h"
#include "core/Singleton.h"
#include "economy/packopening/CapabilityCheckState.h"
#include "economy/packopening/GlobalSettings.h"
#include "economy/packopening/PackOpeningManager.h"
#include "economy/packopening/PlaySequenceState.h"
#include "economy/packopening/SequenceRunner.h"
#include "economy/packopening/WaitingForMeshState.h"
#include "economy/packopening/tests/FakeMeshManager.h"
#include "engine/AndroidPermissions.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

namespace Spatik = Corvane::Platform::Spatik;

class SequenceStatesTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        Core::Singleton<IPackOpeningManager>::Set(Manager);
        Core::Singleton<Map::IMeshManager>::Set(Meshes);
        // The handler stores the state entered and ignores the one left, so Entered reads as the
        // path taken. The id is kept because TearDown needs it to unsubscribe.
        m_events = Manager->AddStateChanged([this](SequenceState, SequenceState next) { Entered.push_back(next); });
    }
    void TearDown() override
    {
        // The handler captures the fixture by raw pointer, so it has to be gone before the fixture
        // is.
        Manager->RemoveStateChanged(m_events);
        Core::Singleton<Map::IMeshManager>::Clear();
        Core::Singleton<IPackOpeningManager>::Clear();
        TestRuntime::TearDown();
    }

    // Puts one state on its own child object of root and appends it to the settings in call order.
    // The reference it returns lets the caller finish wiring the state, as MakeScene does with the
    // capability checker.
    template <typename S> S& AddState(Engine::GameObject& root, SequenceRunnerSettings& settings)
    {
        auto& object = Runtime->CreateObject(typeid(S).name());
        // Switched off before the component is added, so the state is not active while the scene
        // is still being put together.
        object.SetActive(false);
        object.GetTransform().SetParent(&root.GetTransform());
        auto& state = object.AddComponent<S>();
        settings.States.push_back(object.GetComponentShared<S>());
        return state;
    }

    // The AR scene's runner with the capability check, the scan and the play states, and its session manager.
    SequenceRunner& MakeScene()
    {
        auto& root = Runtime->CreateObject("ARHeroReveal");
        SequenceRunnerSettings settings;
        auto& sessions = root.AddComponent<Spatik::ARSessionManager>();
        settings.SessionManager = root.GetComponentShared<Spatik::ARSessionManager>();
        auto& checker = root.AddComponent<Spatik::CapabilityChecker>();
        // Checker and Sessions are plain pointers to components on the root object. They are valid
        // only after MakeScene and only while the runtime holds that object.
        Checker = &checker;
        AddState<CapabilityCheckState>(root, settings)
            .SetCapabilityChecker(root.GetComponentShared<Spatik::CapabilityChecker>());
        AddState<WaitingForMeshState>(root, settings);
        AddState<PlaySequenceState>(root, settings);
        settings.Beacon = &Runtime->CreateObject("Beacon");
        Sessions = &sessions;
        // The settings are moved into the runner here, so the states, the session manager and the
        // beacon must all be in them by now.
        auto& runner = root.AddComponent<SequenceRunner>(std::move(settings));
        Frame();
        return runner;
    }

    // Uses the same name helper as the game code, so the permission granted is the one the check
    // looks for.
    void GrantCamera()
    {
        Runtime->Extension<Engine::AndroidPermissions>().Grant(
            Boot::PermissionRequestHelper::NameOf(Boot::AndroidPermission::Camera));
    }

    // The fixture shares ownership of both managers with the singletons, so tests can inspect them
    // directly.
    std::shared_ptr<PackOpeningManager> Manager = std::make_shared<PackOpeningManager>();
    std::shared_ptr<Testing::FakeMeshManager> Meshes = std::make_shared<Testing::FakeMeshManager>();
    Spatik::CapabilityChecker* Checker = nullptr;
    Spatik::ARSessionManager* Sessions = nullptr;
    std::vector<SequenceState> Entered;

private:
    IPackOpeningManager::HandlerId m_events = 0;
};

TEST_F(SequenceStatesTest, ACapableDeviceWithTheCameraGoesOnToScanning)
{
    Spatik::SpatikControl(*Runtime).SetDeviceAnswer(Spatik::ARHardwareCapability::Capable,
                                                    Spatik::ARSoftwareSupport::Supported);
    GrantCamera();
    auto& runner = MakeScene();

    runner.Load(nullptr, nullptr, nullptr);
    // Stops at the first frame that leaves the check. The cap of five turns a check that never
    // finishes into a failed expectation instead of an endless loop.
    for (int frame = 0; frame < 5 && runner.State() == SequenceState::CapabilityCheck; ++frame)
        Frame();

    EXPECT_EQ(runner.State(), SequenceState::WaitingForMesh);
    // Must hold before the next comparison means anything: two null sessions would also compare
    // equal.
    ASSERT_NE(Sessions->Session(), nullptr) << "leaving the check starts the AR session";
    EXPECT_EQ(runner.ARSession(), Sessions->Session()) << "the runner follows the session the kit announced";
    EXPECT_TRUE(Meshes->Scanning);
    EXPECT_TRUE(Meshes->Collision);
}

TEST_F(SequenceStatesTest, WithoutTheCameraPermissionTheCheckAsksAndWaits)
{
    Spatik::SpatikControl(*Runtime).SetDeviceAnswer(Spatik::ARHardwareCapability::Capable,
                                                    Spatik::ARSoftwareSupport::Supported);
    auto& runner = MakeScene();
    runner.Load(nullptr, nullptr, nullptr);
    for (int frame = 0; frame < 10; ++frame)
        Frame();

    EXPECT_EQ(runner.State(), SequenceState::CapabilityCheck);
    // Ten frames have passed and the list holds exactly one request, so the check asks once and
    // does not ask again each frame.
    EXPECT_EQ(Runtime->Extension<Engine::AndroidPermissions>().Requests(),
              (std::vector<std::string>{"android.permission.CAMERA"}));

    GrantCamera();
    // The device's answer is already known by now, so the grant is the last thing missing and one
    // frame is enough to move on.
    Frame();
    EXPECT_EQ(runner.State(), SequenceState::WaitingForMesh);
}

TEST_F(SequenceStatesTest, ARefusedCameraEndsTheSequenceWithoutTheCutscene)
{
    Spatik::SpatikControl(*Runtime).SetDeviceAnswer(Spatik::ARHardwareCapability::Capable,
                                                    Spatik::ARSoftwareSupport::Supported);
    auto& runner = MakeScene();
    runner.Load(nullptr, nullptr, nullptr);
    Frame();
    ASSERT_EQ(runner.State(), SequenceState::CapabilityCheck) << "the check waits for the player's answer";

    Runtime->Extension<Engine::AndroidPermissions>().Deny(
        Boot::PermissionRequestHelper::NameOf(Boot::AndroidPermission::Camera));
    for (int frame = 0; frame < 3; ++frame)
        Frame();

    // Compares the whole path, not just the last state: a detour through the scan or the play
    // state would add entries between these two.
    EXPECT_EQ(Entered, (std::vector<SequenceState>{SequenceState::CapabilityCheck, SequenceState::SequenceComplete}));
    EXPECT_EQ(Sessions->Session(), nullptr) << "no session is started without the camera";
}

TEST_F(SequenceStatesTest, AnUnsupportedDeviceEndsTheSequenceWithoutTheCutscene)
{
    Spatik::SpatikControl(*Runtime).SetDeviceAnswer(Spatik::ARHardwareCapability::NotCapable,
                                                    Spatik::ARSoftwareSupport::NotSupported);
    // With the camera granted, the device's answer is the one thing left that can end the
    // sequence.
    GrantCamera();
    auto& runner = MakeScene();
    runner.Load(nullptr, nullptr, nullptr);
    for (int frame = 0; frame < 10; ++frame)
        Frame();

    EXPECT_EQ(Entered, (std::vector<SequenceState>{SequenceState::CapabilityCheck, SequenceState::SequenceComplete}));
    EXPECT_EQ(Sessions->Session(), nullptr) << "no session is started for a device that cannot run one";
}

TEST_F(SequenceStatesTest, TheEditorPassesTheCheckWithoutAskingTheKit)
{
    Engine::AppInfo info;
    info.IsEditor = true;
    // The runtime from SetUp is replaced before the scene is built, because the scene's objects
    // are created in whichever runtime is current.
    Runtime = std::make_unique<Engine::Runtime>(Clock, info, Engine::DeviceInfo{});
    auto& runner = MakeScene();

    runner.Load(nullptr, nullptr, nullptr);

    // No frame is stepped after Load, so in the editor the check passes within the call itself.
    // The checker is neither busy nor finished because it was never started.
    EXPECT_EQ(runner.State(), SequenceState::WaitingForMesh);
    EXPECT_FALSE(Checker->IsChecking());
    EXPECT_FALSE(Checker->HasFinished());
}

TEST_F(SequenceStatesTest, MeshesAlreadyScannedAdvanceWithinTheActivation)
{
    // Scanned is an optional list, and this fills it with one default mesh before the state is
    // entered.
    Meshes->Scanned.emplace(1);
    auto& runner = MakeScene();
    runner.ChangeState(SequenceState::WaitingForMesh);

    EXPECT_EQ(runner.State(), SequenceState::AutoPositioning);
    // Having advanced at once, the state must leave no subscription behind that could advance the
    // runner a second time.
    EXPECT_EQ(Meshes->Subscribers(), 0u);
}

TEST_F(SequenceStatesTest, TheScanWaitsForTheFirstMeshAndThenLetsGoOfTheEvent)
{
    auto& runner = MakeScene();
    runner.ChangeState(SequenceState::WaitingForMesh);
    EXPECT_EQ(Meshes->Subscribers(), 1u);

    // The list now exists but is empty. That differs from no list at all, and neither counts as a
    // scanned mesh.
    Meshes->Scanned.emplace();
    Meshes->RaiseUpdated();
    EXPECT_EQ(runner.State(), SequenceState::WaitingForMesh) << "an update without a mesh changes nothing";

    Meshes->Scanned->emplace_back();
    Meshes->RaiseUpdated();
    EXPECT_EQ(runner.State(), SequenceState::AutoPositioning);
    EXPECT_EQ(Meshes->Subscribers(), 0u);
}

TEST_F(SequenceStatesTest, PlayingHidesTheBeacon)
{
    auto& runner = MakeScene();
    // Switched on by hand first, so the expectation below proves that the play state hid it.
    runner.Beacon()->SetActive(true);
    runner.ChangeState(SequenceState::PlaySequence);

    EXPECT_FALSE(runner.Beacon()->ActiveSelf());
    EXPECT_EQ(runner.State(), SequenceState::SequenceComplete) << "this scene has no cutscene to play";
}

TEST_F(SequenceStatesTest, TheRunnerForgetsASessionThatEnded)
{
    auto& runner = MakeScene();
    // These sessions come straight from the factory and not from the scene's session manager, yet
    // the runner picks up each one as it is created.
    auto first = Spatik::ARSessionFactory::Create(*Runtime, Spatik::RuntimeEnvironment::Default, "");
    EXPECT_EQ(runner.ARSession(), first);
    auto second = Spatik::ARSessionFactory::Create(*Runtime, Spatik::RuntimeEnvironment::Default, "");
    EXPECT_EQ(runner.ARSession(), second);

    // By now the runner holds the second session, so the end of the first must not clear it.
    first->Dispose();
    EXPECT_EQ(runner.ARSession(), second) << "only the kept session's end is followed";
    second->Dispose();
    EXPECT_EQ(runner.ARSession(), nullptr);
}

struct PreferenceCase
{
    // Kept as a raw integer so that a case can hold a number the enum does not have.
    std::int32_t Stored;
    Map::VisualisationMode Mode;
};

class ScanDrawing : public SequenceStatesTest, public testing::WithParamInterface<PreferenceCase>
{
};

TEST_P(ScanDrawing, FollowsThePreference)
{
    GlobalSettings::SetMeshScanVisualisationMode(Runtime->Prefs(), GetParam().Stored);
    // Reads the value back under the literal key, which pins the key's name: a renamed key would
    // no longer find preferences already saved.
    EXPECT_EQ(Runtime->Prefs().GetInt("MeshScanVisualisationMode"), GetParam().Stored);
    auto& runner = MakeScene();
    runner.ChangeState(SequenceState::WaitingForMesh);

    EXPECT_EQ(Meshes->Mode, GetParam().Mode);
}

INSTANTIATE_TEST_SUITE_P(Values, ScanDrawing,
                         testing::Values(PreferenceCase{0, Map::VisualisationMode::Visible},
                                         PreferenceCase{1, Map::VisualisationMode::Occlude},
                                         PreferenceCase{2, Map::VisualisationMode::Hidden},
                                         // A number outside the enum is drawn as the default.
                                         PreferenceCase{7, Map::VisualisationMode::Visible}));

// Nothing is stored here, so the raw preference reads 0, which maps to Visible just as a stored 0
// does.
TEST_F(SequenceStatesTest, TheScanDrawingDefaultsToVisible)
{
    EXPECT_EQ(GlobalSettings::MeshScanVisualisationMode(Runtime->Prefs()), 0);
    EXPECT_EQ(GlobalSettings::MeshScanVisualisation(Runtime->Prefs()), Map::VisualisationMode::Visible);
}

} // namespace
} // namespace Ruvadi::Economy::PackOpening
