#include "app/BootTable.h"

#include "core/BootManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

TEST(BootTable, RunsTheLogHandlerFirstAndTheSystemManagerAndFrameLoopBeforeAnyManager)
{
    std::vector<std::string> order;
    for (const auto& pair : Core::BootManager::Order(BootTable()))
        order.push_back(pair.SortKey);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "Ruvadi.Core.LogGroup:RegisterLogHandler",
                         "Ruvadi.Core.SystemManager:Create",
                         "Ruvadi.Core.UpdateManager:Create",
                         // Priority 3: the plug-in start before every manager of the default priority.
                         "Ruvadi.Manager.MirrinInit:Create",
                         // Priority 10000: the interruption queue just before the trigger bus.
                         "Ruvadi.Triggers.Interruption.InterruptManager:Create",
                         "Ruvadi.Triggers.TriggerManager:Create",
                         "Ruvadi.Addressables.AddressablesManager:Create",
                         "Ruvadi.App.FirstExperienceStandIn:Create",
                         "Ruvadi.App.PlaceholderSystems:Create",
                         "Ruvadi.App.SupportDeskRoad:InstallSdk",
                         "Ruvadi.Boot.Login.LoginScenes:Register",
                         "Ruvadi.Core.AssetLoader:Create",
                         "Ruvadi.Core.AuthManager:Create",
                         "Ruvadi.Core.ClientConfigManager:Create",
                         "Ruvadi.Core.DownloadTracker:Create",
                         "Ruvadi.Core.EnvironmentManager:Create",
                         "Ruvadi.Core.GameSettingsManager:Create",
                         "Ruvadi.Core.LocationManager:Create",
                         "Ruvadi.Core.SceneManager:Create",
                         "Ruvadi.Core.TimeTriggerManager:Create",
                         "Ruvadi.InputManager.InputListenerManager:Create",
                         "Ruvadi.Manager.AccountDeletionManager:Create",
                         "Ruvadi.Manager.AppsFlyerManager:Create",
                         "Ruvadi.Manager.BootSequenceManager:Create",
                         "Ruvadi.Manager.ConditionalManager:Create",
                         "Ruvadi.Manager.NumExpressionManager:Create",
                         "Ruvadi.Manager.PoolingManager:Create",
                         "Ruvadi.Manager.SharedLoginTokenProviderManager:Create",
                         "Ruvadi.Manager.Telemetry.PreloginTelemetryManager:Create",
                         "Ruvadi.Manager.Telemetry.TelemetryManager:Create",
                         "Ruvadi.Network.SasUpdateListener:Create",
                         "Ruvadi.QR.QRCodeManager:Create",
                         "Ruvadi.RuntimeTag.RuntimeTagManager:Create",
                         "Ruvadi.RuvadiHelpshift.HelpshiftManager:Create",
                         "Ruvadi.Scripts.Core.CorvaneLogServiceManager:Create",
                         "Ruvadi.State.AbilityLoadoutManager:Create",
                         "Ruvadi.State.AltRealitiesManager:Create",
                         "Ruvadi.State.ClockManager:Create",
                         "Ruvadi.State.ConsumableManager:Create",
                         "Ruvadi.State.EventSystemManager:Create",
                         "Ruvadi.State.FactionManager:Create",
                         "Ruvadi.State.GmtManager:Create",
                         "Ruvadi.State.InventoryManager:Create",
                         "Ruvadi.State.MessageManager:Create",
                         "Ruvadi.State.PlayerManager:Create",
                         "Ruvadi.State.QuestGiverManager:Create",
                         "Ruvadi.State.RosterManager:Create",
                         "Ruvadi.State.Rules.ValueCurveManager:Create",
                         "Ruvadi.State.SettingsManager:Create",
                         "Ruvadi.State.SysCapManager:Create",
                         "Ruvadi.State.VaultManager:Create",
                     }));
}

} // namespace
} // namespace Ruvadi::App
