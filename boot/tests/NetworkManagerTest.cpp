/*
 * Checks how NetworkManager reads, caches and names the network type, and how
 * PermissionRequestHelper queues Android permissions and asks for them. Both run on an engine
 * Runtime over a ManualClock, so time moves just when a test advances it. The platform side is
 * played by runtime extensions: a test sets their answers and reads back the questions or requests
 * that reached them. The permission fixture derives from the network one to share that runtime.
 */
#include "boot/NetworkManager.h"

#include "boot/PermissionRequestHelper.h"
#include "engine/AndroidPermissions.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Boot
{
namespace
{

using Engine::InternetReachability;

class NetworkManagerTest : public testing::Test
{
protected:
    Engine::NetworkReachability& Platform() { return m_runtime.Extension<Engine::NetworkReachability>(); }

    // The order of these members matters: the runtime is built from the clock and the manager from
    // the runtime, and members are constructed in the order they are declared.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    NetworkManager m_network{m_runtime};
};

TEST_F(NetworkManagerTest, TheFirstReadAsksThePlatformEvenInTheFirstSeconds)
{
    Platform().Set(InternetReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(m_network.GetNetworkType(), "WIFI");
    // The clock has not moved yet, so less than the cache time has passed since zero. The first
    // read must ask regardless, or it would return an answer the platform never gave.
    EXPECT_EQ(Platform().Queries(), 1);
}

TEST_F(NetworkManagerTest, CachesTheAnswerForThreeSecondsOfUnscaledTime)
{
    Platform().Set(InternetReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(m_network.GetNetworkType(), "CELLULAR");
    Platform().Set(InternetReachability::ReachableViaLocalAreaNetwork);
    // The first question was asked at 0 s. At 2.9 s the old answer still holds; at 3.0 s the limit
    // is reached and the platform is asked again.
    m_clock->Advance(2.9);
    EXPECT_EQ(m_network.GetNetworkType(), "CELLULAR");
    EXPECT_EQ(Platform().Queries(), 1);
    m_clock->Advance(0.1); // 3 s after the last question
    EXPECT_EQ(m_network.GetNetworkType(), "WIFI");
    EXPECT_EQ(Platform().Queries(), 2);
    m_clock->Advance(2.0);
    Platform().Set(InternetReachability::NotReachable);
    // At 5.0 s only 2 s have passed since the second question, so the change to NotReachable is
    // not seen yet. Reachability and GetNetworkType share one cache.
    EXPECT_EQ(m_network.Reachability(), InternetReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(NetworkManagerTest, NamesEachReachability)
{
    for (const auto& [value, type] : {std::pair{InternetReachability::NotReachable, "UNKNOWN"},
                                      std::pair{InternetReachability::ReachableViaCarrierDataNetwork, "CELLULAR"},
                                      std::pair{InternetReachability::ReachableViaLocalAreaNetwork, "WIFI"},
                                      std::pair{static_cast<InternetReachability>(7), "UNKNOWN"}})
    {
        // A new manager for each value, because the clock stands still and a shared one would keep
        // returning its first answer.
        NetworkManager network(m_runtime);
        Platform().Set(value);
        EXPECT_EQ(network.GetNetworkType(), type) << static_cast<int>(value);
    }
}

class PermissionRequestHelperTest : public NetworkManagerTest
{
protected:
    Engine::AndroidPermissions& Android() { return m_runtime.Extension<Engine::AndroidPermissions>(); }
    PermissionRequestHelper m_helper{m_runtime};
};

TEST_F(PermissionRequestHelperTest, QueuesEachPermissionOnceInTheOrderAdded)
{
    m_helper.AddPermissionRequest(AndroidPermission::Camera);
    m_helper.AddPermissionRequest(AndroidPermission::Microphone);
    // The repeated request is dropped and Camera keeps its first place.
    m_helper.AddPermissionRequest(AndroidPermission::Camera);
    EXPECT_EQ(m_helper.Queue(),
              (std::vector<std::string>{"android.permission.CAMERA", "android.permission.RECORD_AUDIO"}));
    // A value with no known permission name adds nothing to the queue.
    m_helper.AddPermissionRequest(static_cast<AndroidPermission>(42));
    EXPECT_EQ(m_helper.Queue().size(), 2u);
}

TEST_F(PermissionRequestHelperTest, AsksForTheFirstPermissionNotGrantedAndTakesItOffTheQueue)
{
    Android().Grant("android.permission.CAMERA");
    m_helper.AddPermissionRequest(AndroidPermission::Camera);
    m_helper.AddPermissionRequest(AndroidPermission::Microphone);
    EXPECT_TRUE(m_helper.ShouldRequestPermissions());
    // Camera is granted already, so it is passed over and stays queued; Microphone is the one
    // asked for and removed.
    m_helper.RequestPermissions();
    EXPECT_EQ(Android().Requests(), (std::vector<std::string>{"android.permission.RECORD_AUDIO"}));
    EXPECT_EQ(m_helper.Queue(), (std::vector<std::string>{"android.permission.CAMERA"}));
    // Whatever the player answers, the waiting feature no longer waits for the microphone.
    EXPECT_TRUE(m_helper.HasAllPermissions());
    // What remains queued is Camera, which is granted, so a second RequestPermissions sends
    // nothing and the request count stays at 1.
    EXPECT_FALSE(m_helper.ShouldRequestPermissions());
    m_helper.RequestPermissions();
    EXPECT_EQ(Android().Requests().size(), 1u);
}

TEST_F(PermissionRequestHelperTest, SpecificRequestsLeaveTheQueueAlone)
{
    // An empty queue counts as having all permissions, whereas the AR check looks at the camera
    // grant itself and is still false.
    EXPECT_TRUE(m_helper.HasAllPermissions());
    EXPECT_FALSE(m_helper.HasARPermission());
    m_helper.AddPermissionRequest(AndroidPermission::FineLocation);
    m_helper.RequestSpecificAndroidPermission(AndroidPermission::Camera);
    Android().Grant("android.permission.CAMERA");
    // By now the camera is granted, so this second call sends no request and the list below holds
    // one entry. The queued location permission is untouched by either call.
    m_helper.RequestSpecificAndroidPermission(AndroidPermission::Camera);
    EXPECT_EQ(Android().Requests(), (std::vector<std::string>{"android.permission.CAMERA"}));
    EXPECT_TRUE(m_helper.HasARPermission());
    EXPECT_TRUE(m_helper.CheckSpecificAndroidPermission(AndroidPermission::Camera));
    EXPECT_EQ(m_helper.Queue(), (std::vector<std::string>{"android.permission.ACCESS_FINE_LOCATION"}));
}

} // namespace
} // namespace Ruvadi::Boot
