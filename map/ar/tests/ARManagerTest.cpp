/*
 * Tests the AR manager: the stored user preference, the device check that decides whether a
 * session is created, and the lifetime of session, camera and camera feed. A request for a session
 * starts a check whose answer arrives in a later Frame(), and only then do the waiters hear a
 * session or null. Tests set the device answer through m_control before that frame. The manager is
 * created on first use, so a test can prepare preferences beforehand.
 */
#include "map/ar/ARManager.h"

#include "arkit/ARCameraFeed.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/UrlOpener.h"
#include "map/ar/ARCameraActor.h"
#include "map/ar/tests/ARTestScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Map::AR
{
namespace
{

namespace Spatik = Corvane::Platform::Spatik;

// Fixture that owns no manager itself: the singleton slot holds it and m_manager is only a cached
// pointer.
class ARManagerTest : public Testing::ARTestScene
{
protected:
    // Creates the manager on the first call and returns the cached one afterwards. Whatever must
    // be in place at creation, such as a stored preference, has to be set before that call.
    ARManager& Manager()
    {
        if (!m_manager)
        {
            ARManager::Create();
            m_manager = dynamic_cast<ARManager*>(&Core::Singleton<IARManager>::Require());
        }
        return *m_manager;
    }
    void TearDown() override { Core::Singleton<IARManager>::Clear(); }

    // Does not own the manager. A test that clears the singleton must also null this, or Manager()
    // would return a dangling reference.
    ARManager* m_manager = nullptr;
};

// Creation writes 1 when the key is absent. Reading compares with exactly 1, so a stored 7 counts
// as off although it is not zero.
TEST_F(ARManagerTest, PreferenceStartsOnAndReadsOnlyOneAsOn)
{
    ASSERT_FALSE(m_runtime.Prefs().HasKey(ARManager::kPreferenceKey));
    EXPECT_TRUE(Manager().GetUserARMode());
    EXPECT_EQ(m_runtime.Prefs().GetInt(ARManager::kPreferenceKey), 1);
    Manager().SetUserARMode(false);
    EXPECT_FALSE(Manager().GetUserARMode());
    m_runtime.Prefs().SetInt(ARManager::kPreferenceKey, 7);
    EXPECT_FALSE(Manager().GetUserARMode());
    Manager().SetUserARMode(true);
    EXPECT_TRUE(Manager().GetUserARMode());
}

TEST_F(ARManagerTest, AStoredPreferenceIsKeptAtCreation)
{
    // Written before the first Manager() call, so creation finds the key and must not replace the
    // 0 with its default.
    m_runtime.Prefs().SetInt(ARManager::kPreferenceKey, 0);
    EXPECT_FALSE(Manager().GetUserARMode());
}

// Sets up the most favourable state, with a capable device, the preference on and a session
// initialized, and still expects false.
TEST_F(ARManagerTest, ARIsNeverPossibleWhateverTheDeviceAndThePreference)
{
    MakeDeviceCapable();
    Manager().SetUserARMode(true);
    Manager().InitAndRunSession();
    Frame();
    ASSERT_TRUE(Manager().IsArSessionInitialized());
    EXPECT_FALSE(Manager().GetIsARPossible());
}

// One device answer and the outcome it must lead to.
struct CapabilityCase
{
    // Becomes part of the test's name, so it must be unique within the list and contain only
    // letters and digits.
    const char* Name;
    Spatik::ARHardwareCapability Capability;
    Spatik::ARSoftwareSupport Support;
    bool CreatesSession;
    // True only for a capable device whose AR software needs an update; that case sends the user
    // to the store and creates no session.
    bool OpensStorePage;
};

class ARManagerCapability : public ARManagerTest, public testing::WithParamInterface<CapabilityCase>
{
};

// Both waiters register before the answer, share one check and are called in the same frame. For a
// refused device they hear null, so heard becomes {false, false} instead of staying empty.
TEST_P(ARManagerCapability, OnlyACapableSupportedDeviceGetsASessionAndEveryWaiterHearsTheOutcome)
{
    const auto& c = GetParam();
    m_control.SetDeviceAnswer(c.Capability, c.Support);
    std::vector<bool> heard; // true: a session
    Manager().AwaitSession([&heard](const auto& session) { heard.push_back(session != nullptr); });
    Manager().AwaitSession([&heard](const auto& session) { heard.push_back(session != nullptr); });
    EXPECT_EQ(Manager().PendingChecks(), 1) << "one check serves every waiter";
    // Nobody may be called from inside AwaitSession while the check is still open.
    EXPECT_TRUE(heard.empty());
    Frame();

    EXPECT_EQ(heard, (std::vector<bool>{c.CreatesSession, c.CreatesSession}));
    EXPECT_EQ(Manager().GetARSession() != nullptr, c.CreatesSession);
    EXPECT_EQ(Manager().PendingChecks(), 0);
    const auto& opened = m_runtime.Extension<Engine::UrlOpener>().Opened();
    EXPECT_EQ(opened.size(), c.OpensStorePage ? 1u : 0u);
    // The size check above does not stop the test, so the emptiness test guards the index.
    if (c.OpensStorePage && !opened.empty())
        EXPECT_EQ(opened[0], ARManager::kArServicesStorePage);
}

// Capability is decided before support: a device that is not capable, or whose check failed, gets
// nothing even with Supported. The two cast values, 9 and 3, show that an unrecognised answer also
// ends without a session or a store page.
INSTANTIATE_TEST_SUITE_P(
    Answers, ARManagerCapability,
    testing::Values(CapabilityCase{"CapableSupported", Spatik::ARHardwareCapability::Capable,
                                   Spatik::ARSoftwareSupport::Supported, true, false},
                    CapabilityCase{"NeedsUpdate", Spatik::ARHardwareCapability::Capable,
                                   Spatik::ARSoftwareSupport::SupportedNeedsUpdate, false, true},
                    CapabilityCase{"NotSupported", Spatik::ARHardwareCapability::Capable,
                                   Spatik::ARSoftwareSupport::NotSupported, false, false},
                    CapabilityCase{"UnknownSupport", Spatik::ARHardwareCapability::Capable,
                                   static_cast<Spatik::ARSoftwareSupport>(9), false, false},
                    CapabilityCase{"NotCapable", Spatik::ARHardwareCapability::NotCapable,
                                   Spatik::ARSoftwareSupport::Supported, false, false},
                    CapabilityCase{"CheckError", Spatik::ARHardwareCapability::CheckFailedWithError,
                                   Spatik::ARSoftwareSupport::Supported, false, false},
                    CapabilityCase{"CheckTimeout", Spatik::ARHardwareCapability::CheckFailedWithTimeout,
                                   Spatik::ARSoftwareSupport::Supported, false, false},
                    CapabilityCase{"UnknownCapability", static_cast<Spatik::ARHardwareCapability>(3),
                                   Spatik::ARSoftwareSupport::Supported, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Walks through the order a caller depends on: run without a session does nothing, the check
// creates the session, and stop disposes of it and clears the manager's reference.
TEST_F(ARManagerTest, SessionLifeFromCheckToStop)
{
    MakeDeviceCapable();
    Manager().RunSession(); // before any session: nothing
    Manager().InitAndRunSession();
    EXPECT_EQ(Manager().GetARSession(), nullptr) << "the session exists only after the device answered";
    Frame();
    // This copy keeps the session object alive after the manager lets go, so IsDisposed() can
    // still be asked after the stop.
    const auto session = Manager().GetARSession();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(Manager().IsArSessionInitialized());
    const auto* configuration =
        dynamic_cast<const Spatik::ARWorldTrackingConfiguration*>(session->Configuration().get());
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->WorldAlignment, Spatik::WorldAlignment::Gravity);
    EXPECT_TRUE(configuration->IsLightEstimationEnabled);
    EXPECT_EQ(configuration->PlaneDetection, Spatik::PlaneDetection::Horizontal);
    EXPECT_TRUE(configuration->IsAutoFocusEnabled);

    Manager().InitializeSession(); // a session exists: no second check
    EXPECT_EQ(Manager().PendingChecks(), 0);

    Manager().StopSession();
    EXPECT_TRUE(session->IsDisposed());
    EXPECT_EQ(Manager().GetARSession(), nullptr);
    EXPECT_FALSE(Manager().IsArSessionInitialized());
}

// Adds the conditions one at a time: a session that is created but not running, then a camera,
// then a running session. Only all of them together give a feed.
TEST_F(ARManagerTest, CameraFeedOnlyWhileTheSessionRunsWithACamera)
{
    MakeDeviceCapable();
    Manager().InitializeSession();
    Frame();
    EXPECT_EQ(Manager().GetCameraFeed(), nullptr) << "created, not running, no camera";
    auto& camera = Manager().CreateARCamera(false);
    EXPECT_EQ(Manager().GetCameraFeed(), nullptr) << "not running";
    Manager().RunSession();
    EXPECT_NE(Manager().GetCameraFeed(), nullptr);
    EXPECT_EQ(Manager().GetCameraFeed(), camera.GetCameraFeed());
    // Pauses the session directly, without telling the manager, so the manager must look at the
    // session's state whenever the feed is requested.
    Manager().GetARSession()->Pause();
    EXPECT_EQ(Manager().GetCameraFeed(), nullptr) << "paused";
}

// Position and rotation must be readable without a camera; they then give zero and identity
// instead of failing.
TEST_F(ARManagerTest, StopDestroysTheCameraActorAndItsPoseReadsAsOrigin)
{
    EXPECT_EQ(Manager().GetARCameraPosition(), Engine::Vector3{});
    EXPECT_EQ(Manager().GetARCameraRotation(), Engine::Quaternion::Identity());

    // Without a session, stopping leaves the camera alone.
    Manager().CreateARCamera(false);
    // A position other than the origin, so a surviving camera can be told from the fallback value.
    Manager().SetARCameraPosition({3, 0, 4});
    Manager().StopSession();
    ASSERT_NE(Manager().GetARCamera(), nullptr);
    EXPECT_EQ(Manager().GetARCameraPosition(), (Engine::Vector3{3, 0, 4}));

    MakeDeviceCapable();
    Manager().InitAndRunSession();
    Frame();
    Manager().StopSession();
    EXPECT_EQ(Manager().GetARCamera(), nullptr);
    // Checked without another frame: the object must be gone from lookup as soon as the stop
    // returns.
    EXPECT_EQ(m_runtime.Find(ARManager::kCameraObjectName), nullptr);
    EXPECT_EQ(Manager().GetARCameraPosition(), Engine::Vector3{});
    EXPECT_EQ(Manager().GetARCameraRotation(), Engine::Quaternion::Identity());
}

// A refusal is not remembered: the second waiter triggers a new check and sees the device's
// changed answer. The third is called immediately, with no frame in between, because a session
// already exists.
TEST_F(ARManagerTest, AWaiterAfterANegativeAnswerStartsAFreshCheckAndHearsItsOutcome)
{
    std::vector<bool> heard;
    Manager().AwaitSession([&heard](const auto& session) { heard.push_back(session != nullptr); });
    Frame();
    MakeDeviceCapable();
    Manager().AwaitSession([&heard](const auto& session) { heard.push_back(session != nullptr); });
    Frame();
    Manager().AwaitSession([&heard](const auto& session) { heard.push_back(session != nullptr); });
    EXPECT_EQ(heard, (std::vector<bool>{false, true, true}));
}

// The check is still open when the manager is destroyed, so its answer arrives with nobody to
// receive it. No session may be created from it.
TEST_F(ARManagerTest, AnswerAfterTheManagerIsGoneIsDropped)
{
    MakeDeviceCapable();
    Manager().InitializeSession();
    Core::Singleton<IARManager>::Clear();
    m_manager = nullptr;
    Frame(); // must not touch the freed manager
    EXPECT_EQ(m_control.CurrentSession(), nullptr);
}

} // namespace
} // namespace Ruvadi::Map::AR
