#include "app/BootTable.h"

#include "app/CorvaneLogServiceManager.h"
#include "app/PlaceholderSystems.h"
#include "app/SupportDeskRoad.h"
#include "boot/AuthManager.h"
#include "boot/BootSequenceManager.h"
#include "boot/ClientConfigManager.h"
#include "boot/EnvironmentManager.h"
#include "boot/GameSettingsManager.h"
#include "boot/LocationManager.h"
#include "boot/MirrinInit.h"
#include "boot/SceneManager.h"
#include "boot/content/AddressablesManager.h"
#include "boot/content/AssetLoader.h"
#include "boot/content/DownloadTracker.h"
#include "boot/login/HelpshiftManager.h"
#include "boot/services/PoolingManager.h"
#include "boot/services/RuntimeTagManager.h"
#include "core/LogGroup.h"
#include "core/SystemManager.h"
#include "core/TimeTriggerManager.h"
#include "core/UpdateManager.h"
#include "platform/network/SasUpdateListener.h"
#include "state/ClockManager.h"
#include "state/EventSystemManager.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"
#include "state/PlayerManager.h"
#include "state/RosterManager.h"
#include "state/SettingsManager.h"
#include "state/SysCapManager.h"
#include "state/rules/ValueCurveManager.h"

namespace Ruvadi::App
{

std::vector<Core::BootMethod> BootTable()
{
    using Core::BootMethod;
    using Core::ExecOnBoot;
    // Rows in any order; the names are the ones the ordering rule sorts by.
    return {
        BootMethod{"Ruvadi.Core.LogGroup", "RegisterLogHandler", -1, &Core::LogGroup::RegisterLogHandler},
        BootMethod{"Ruvadi.Core.SystemManager", "Create", 0, &Core::SystemManager::Create},
        BootMethod{"Ruvadi.Core.UpdateManager", "Create", 0, &Core::UpdateManager::Create},
        BootMethod{"Ruvadi.Addressables.AddressablesManager", "Create", ExecOnBoot::Default,
                   &Boot::Content::AddressablesManager::Create},
        BootMethod{"Ruvadi.Core.AssetLoader", "Create", ExecOnBoot::Default, &Boot::Content::AssetLoader::Create},
        BootMethod{"Ruvadi.Core.DownloadTracker", "Create", ExecOnBoot::Default,
                   &Boot::Content::DownloadTracker::Create},
        BootMethod{"Ruvadi.Core.AuthManager", "Create", ExecOnBoot::Default, &Boot::AuthManager::Create},
        BootMethod{"Ruvadi.Core.ClientConfigManager", "Create", ExecOnBoot::Default,
                   &Boot::ClientConfigManager::Create},
        BootMethod{"Ruvadi.Core.EnvironmentManager", "Create", ExecOnBoot::Default, &Boot::EnvironmentManager::Create},
        BootMethod{"Ruvadi.Core.GameSettingsManager", "Create", ExecOnBoot::Default,
                   &Boot::GameSettingsManager::Create},
        BootMethod{"Ruvadi.Core.LocationManager", "Create", ExecOnBoot::Default, &Boot::LocationManager::Create},
        BootMethod{"Ruvadi.Core.SceneManager", "Create", ExecOnBoot::Default, &Boot::SceneManager::Create},
        BootMethod{"Ruvadi.Core.TimeTriggerManager", "Create", ExecOnBoot::Default, &Core::TimeTriggerManager::Create},
        BootMethod{"Ruvadi.Manager.PoolingManager", "Create", ExecOnBoot::Default,
                   &Boot::Services::PoolingManager::Create},
        BootMethod{"Ruvadi.RuntimeTag.RuntimeTagManager", "Create", ExecOnBoot::Default,
                   &Boot::Services::RuntimeTagManager::Create},
        BootMethod{"Ruvadi.Scripts.Core.CorvaneLogServiceManager", "Create", ExecOnBoot::Default,
                   &CorvaneLogServiceManager::Create},
        // Before every manager of the default priority.
        BootMethod{"Ruvadi.Manager.MirrinInit", "Create", 3, &Boot::MirrinInit::Create},
        BootMethod{"Ruvadi.Manager.BootSequenceManager", "Create", ExecOnBoot::Default,
                   &Boot::BootSequenceManager::Create},
        // The pre-login telemetry manager's placeholder system, until the telemetry's own manager exists.
        BootMethod{"Ruvadi.Manager.Telemetry.PreloginTelemetryManager", "Create", ExecOnBoot::Default,
                   &PlaceholderSystems::Create},
        BootMethod{"Ruvadi.State.PlayerManager", "Create", ExecOnBoot::Default, &State::PlayerManager::Create},
        BootMethod{"Ruvadi.State.GmtManager", "Create", ExecOnBoot::Default, &State::GmtManager::Create},
        BootMethod{"Ruvadi.State.ClockManager", "Create", ExecOnBoot::Default, &State::ClockManager::Create},
        BootMethod{"Ruvadi.State.EventSystemManager", "Create", ExecOnBoot::Default,
                   &State::EventSystemManager::Create},
        // Also makes "inventorydata_manager".
        BootMethod{"Ruvadi.State.InventoryManager", "Create", ExecOnBoot::Default, &State::InventoryManager::Create},
        BootMethod{"Ruvadi.State.RosterManager", "Create", ExecOnBoot::Default, &State::RosterManager::Create},
        BootMethod{"Ruvadi.State.SettingsManager", "Create", ExecOnBoot::Default, &State::SettingsManager::Create},
        // Installed, not a system: nothing reads the device capabilities yet.
        BootMethod{"Ruvadi.State.SysCapManager", "Create", ExecOnBoot::Default, &State::SysCapManager::Create},
        // Installed, not a system: evaluates the templates' value curves.
        BootMethod{"Ruvadi.State.Rules.ValueCurveManager", "Create", ExecOnBoot::Default,
                   &State::Rules::ValueCurveManager::Create},
        BootMethod{"Ruvadi.Network.SasUpdateListener", "Create", ExecOnBoot::Default,
                   &Network::SasUpdateListener::Create},
        // The support desk, on the desk SDK's recorder: this machine has no desk SDK.
        BootMethod{"Ruvadi.App.SupportDeskRoad", "InstallSdk", ExecOnBoot::Default, &SupportDeskRoad::InstallSdk},
        BootMethod{"Ruvadi.RuvadiHelpshift.HelpshiftManager", "Create", ExecOnBoot::Default,
                   &Boot::Login::HelpshiftManager::Create},
    };
}

} // namespace Ruvadi::App
