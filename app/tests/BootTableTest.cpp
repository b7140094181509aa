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
                         "Ruvadi.Addressables.AddressablesManager:Create",
                         "Ruvadi.App.SupportDeskRoad:InstallSdk",
                         "Ruvadi.Core.AssetLoader:Create",
                         "Ruvadi.Core.AuthManager:Create",
                         "Ruvadi.Core.ClientConfigManager:Create",
                         "Ruvadi.Core.DownloadTracker:Create",
                         "Ruvadi.Core.EnvironmentManager:Create",
                         "Ruvadi.Core.GameSettingsManager:Create",
                         "Ruvadi.Core.LocationManager:Create",
                         "Ruvadi.Core.SceneManager:Create",
                         "Ruvadi.Core.TimeTriggerManager:Create",
                         "Ruvadi.Manager.BootSequenceManager:Create",
                         "Ruvadi.Manager.PoolingManager:Create",
                         "Ruvadi.Manager.Telemetry.PreloginTelemetryManager:Create",
                         "Ruvadi.Network.SasUpdateListener:Create",
                         "Ruvadi.RuntimeTag.RuntimeTagManager:Create",
                         "Ruvadi.RuvadiHelpshift.HelpshiftManager:Create",
                         "Ruvadi.Scripts.Core.CorvaneLogServiceManager:Create",
                         "Ruvadi.State.ClockManager:Create",
                         "Ruvadi.State.EventSystemManager:Create",
                         "Ruvadi.State.GmtManager:Create",
                         "Ruvadi.State.InventoryManager:Create",
                         "Ruvadi.State.PlayerManager:Create",
                         "Ruvadi.State.RosterManager:Create",
                         "Ruvadi.State.Rules.ValueCurveManager:Create",
                         "Ruvadi.State.SettingsManager:Create",
                         "Ruvadi.State.SysCapManager:Create",
                     }));
}

} // namespace
} // namespace Ruvadi::App
