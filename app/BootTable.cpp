#include "app/BootTable.h"

#include "app/CorvaneLogServiceManager.h"
#include "app/FirstExperienceStandIn.h"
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
#include "boot/login/AppsFlyerManager.h"
#include "boot/login/HelpshiftManager.h"
#include "boot/login/LoginScenes.h"
#include "boot/services/InputListenerManager.h"
#include "boot/services/PoolingManager.h"
#include "boot/services/QRCodeManager.h"
#include "boot/services/RuntimeTagManager.h"
#include "core/LogGroup.h"
#include "core/SystemManager.h"
#include "core/TimeTriggerManager.h"
#include "core/UpdateManager.h"
#include "login/game/AccountDeletionManager.h"
#include "login/game/SharedLoginTokenProviderManager.h"
#include "platform/network/SasUpdateListener.h"
#include "state/AbilityLoadoutManager.h"
#include "state/AltRealitiesManager.h"
#include "state/ClockManager.h"
#include "state/ConsumableManager.h"
#include "state/EventSystemManager.h"
#include "state/FactionManager.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"
#include "state/MessageManager.h"
#include "state/PlayerManager.h"
#include "state/QuestGiverManager.h"
#include "state/RosterManager.h"
#include "state/SettingsManager.h"
#include "state/SysCapManager.h"
#include "state/VaultManager.h"
#include "state/rules/ConditionalManager.h"
#include "state/rules/InterruptManager.h"
#include "state/rules/NumExpressionManager.h"
#include "state/rules/TriggerManager.h"
#include "state/rules/ValueCurveManager.h"
#include "telemetry/manager/PreloginTelemetryManager.h"
#include "telemetry/manager/TelemetryManager.h"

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
        BootMethod{"Ruvadi.Manager.Telemetry.PreloginTelemetryManager", "Create", ExecOnBoot::Default,
                   &Telemetry::PreloginTelemetryManager::Create},
        BootMethod{"Ruvadi.Manager.Telemetry.TelemetryManager", "Create", ExecOnBoot::Default,
                   &Telemetry::TelemetryManager::Create},
        BootMethod{"Ruvadi.State.PlayerManager", "Create", ExecOnBoot::Default, &State::PlayerManager::Create},
        BootMethod{"Ruvadi.State.GmtManager", "Create", ExecOnBoot::Default, &State::GmtManager::Create},
        BootMethod{"Ruvadi.State.ClockManager", "Create", ExecOnBoot::Default, &State::ClockManager::Create},
        BootMethod{"Ruvadi.State.EventSystemManager", "Create", ExecOnBoot::Default,
                   &State::EventSystemManager::Create},
        // Also makes "inventorydata_manager".
        BootMethod{"Ruvadi.State.InventoryManager", "Create", ExecOnBoot::Default, &State::InventoryManager::Create},
        BootMethod{"Ruvadi.State.RosterManager", "Create", ExecOnBoot::Default, &State::RosterManager::Create},
        BootMethod{"Ruvadi.State.MessageManager", "Create", ExecOnBoot::Default, &State::MessageManager::Create},
        // Installed, not a system: queries over the vault.
        BootMethod{"Ruvadi.State.VaultManager", "Create", ExecOnBoot::Default, &State::VaultManager::Create},
        BootMethod{"Ruvadi.State.SettingsManager", "Create", ExecOnBoot::Default, &State::SettingsManager::Create},
        BootMethod{"Ruvadi.Manager.SharedLoginTokenProviderManager", "Create", ExecOnBoot::Default,
                   &Login::Game::SharedLoginTokenProviderManager::Create},
        // Installed, not a system: nothing reads the device capabilities yet.
        BootMethod{"Ruvadi.State.SysCapManager", "Create", ExecOnBoot::Default, &State::SysCapManager::Create},
        // Installed, not a system: evaluates the templates' value curves.
        BootMethod{"Ruvadi.State.Rules.ValueCurveManager", "Create", ExecOnBoot::Default,
                   &State::Rules::ValueCurveManager::Create},
        BootMethod{"Ruvadi.Manager.ConditionalManager", "Create", ExecOnBoot::Default,
                   &State::Rules::ConditionalManager::Create},
        BootMethod{"Ruvadi.Manager.NumExpressionManager", "Create", ExecOnBoot::Default,
                   &State::Rules::NumExpressionManager::Create},
        BootMethod{"Ruvadi.State.QuestGiverManager", "Create", ExecOnBoot::Default, &State::QuestGiverManager::Create},
        BootMethod{"Ruvadi.State.AltRealitiesManager", "Create", ExecOnBoot::Default,
                   &State::AltRealitiesManager::Create},
        BootMethod{"Ruvadi.State.FactionManager", "Create", ExecOnBoot::Default, &State::FactionManager::Create},
        BootMethod{"Ruvadi.State.ConsumableManager", "Create", ExecOnBoot::Default, &State::ConsumableManager::Create},
        BootMethod{"Ruvadi.State.AbilityLoadoutManager", "Create", ExecOnBoot::Default,
                   &State::AbilityLoadoutManager::Create},
        BootMethod{"Ruvadi.Network.SasUpdateListener", "Create", ExecOnBoot::Default,
                   &Network::SasUpdateListener::Create},
        // The trigger bus and its interruption queue, installed, not systems; the queue comes just before the bus.
        BootMethod{"Ruvadi.Triggers.Interruption.InterruptManager", "Create", ExecOnBoot::First,
                   &State::Rules::InterruptManager::Create},
        BootMethod{"Ruvadi.Triggers.TriggerManager", "Create", ExecOnBoot::First,
                   &State::Rules::TriggerManager::Create},
        BootMethod{"Ruvadi.QR.QRCodeManager", "Create", ExecOnBoot::Default, &Boot::Services::QRCodeManager::Create},
        BootMethod{"Ruvadi.InputManager.InputListenerManager", "Create", ExecOnBoot::Default,
                   &Boot::Services::InputListenerManager::Create},
        // The support desk, on the desk SDK's recorder: this machine has no desk SDK.
        BootMethod{"Ruvadi.App.SupportDeskRoad", "InstallSdk", ExecOnBoot::Default, &SupportDeskRoad::InstallSdk},
        BootMethod{"Ruvadi.RuvadiHelpshift.HelpshiftManager", "Create", ExecOnBoot::Default,
                   &Boot::Login::HelpshiftManager::Create},
        // The screens of the boot and login scenes, added to the built-in scenes before the first one loads.
        BootMethod{"Ruvadi.Boot.Login.LoginScenes", "Register", ExecOnBoot::Default,
                   &Boot::Login::LoginScenes::RegisterOnBoot},
        BootMethod{"Ruvadi.Manager.AppsFlyerManager", "Create", ExecOnBoot::Default,
                   &Boot::Login::AppsFlyerManager::Create},
        BootMethod{"Ruvadi.Manager.AccountDeletionManager", "Create", ExecOnBoot::Default,
                   &Login::Game::AccountDeletionManager::Create},
        // The player experience queues' stand-in, until the progression's manager exists.
        BootMethod{"Ruvadi.App.FirstExperienceStandIn", "Create", ExecOnBoot::Default, &FirstExperienceStandIn::Create},
        // The placeholder systems of subsystems not built yet ("ui_manager").
        BootMethod{"Ruvadi.App.PlaceholderSystems", "Create", ExecOnBoot::Default, &PlaceholderSystems::Create},
    };
}

} // namespace Ruvadi::App
