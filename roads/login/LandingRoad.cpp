/*
 * Polls the login scene's status component after each frame and logs a line when a flag differs
 * from the copy kept here. The copies belong to one status object, known by its instance id.
 */
#include "roads/login/LandingRoad.h"

#include "app/common/AppLog.h"
#include "boot/login/LoginScenes.h"
#include "boot/login/LoginScreenStatus.h"
#include "engine/Runtime.h"

namespace Ruvadi::App
{

void LandingRoad::AfterFrame(const Engine::Runtime& runtime)
{
    const auto* object = runtime.Find(Boot::Login::LoginScenes::kLoginState);
    const auto* status = object != nullptr ? object->GetComponent<Boot::Login::LoginScreenStatus>() : nullptr;
    if (status == nullptr)
        return;
    // A different id means a new login scene, so the copies go back to false and its flags are
    // reported again.
    if (object->InstanceId() != m_scene)
    {
        m_scene = object->InstanceId();
        m_gmt = m_inventory = m_systems = false;
    }
    // Goes quiet once the landing has started and all three flags were reported.
    if (status->InitiatedLandingScreen() && m_gmt && m_inventory && m_systems)
        return;
    if (status->HasReceivedGmt() != m_gmt)
    {
        m_gmt = status->HasReceivedGmt();
        AppLog().Info("frame {0}: login screen: templates received", runtime.FrameCount());
    }
    if (status->HasReceivedInventory() != m_inventory)
    {
        m_inventory = status->HasReceivedInventory();
        AppLog().Info("frame {0}: login screen: inventory received", runtime.FrameCount());
    }
    // Reported in both directions: "busy" can only follow an earlier "ready", because the copy
    // starts as false.
    if (status->SystemMgrReady() != m_systems)
    {
        m_systems = status->SystemMgrReady();
        AppLog().Info("frame {0}: login screen: systems {1}", runtime.FrameCount(), m_systems ? "ready" : "busy");
    }
}

} // namespace Ruvadi::App
