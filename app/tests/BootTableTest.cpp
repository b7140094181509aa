#include "app/BootTable.h"

#include "core/BootManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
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
                         // Priority 1: the fallback camera, before everything else.
                         "Ruvadi.Map.Cameras.FallBackCamera:Create",
                         // Priority 3: the plug-in start before every manager of the default priority.
                         "Ruvadi.Boot.MirrinInit:Create",
                         // Priority 10000: the user-acquisition wrappers' factory, the free keys' two managers, the
                         // briefcases, the animation and combat presentation's parts, the device-side map entities, the
                         // popup sequence, the training cards and cost views, then the interruption queue just before
                         // the trigger bus.
                         "Corvane.Platform.Marketing.Ua.UAWrapperFactory:Create",
                         "Ruvadi.Allowance.AllowanceManager:Create",
                         "Ruvadi.Animation.Components:Create",
                         "Ruvadi.Animation.VisibilityTransforms:Create",
                         "Ruvadi.Briefcase.BriefcaseManager:Create",
                         "Ruvadi.Combat.PresentationParts:Create",
                         "Ruvadi.Haptics.HapticsManager:Create",
                         "Ruvadi.Map.LocalMapEntityManager:Create",
                         "Ruvadi.Popup.PopupManager:Create",
                         "Ruvadi.Progression.Training.AvatarCollectableCardFactory:Create",
                         "Ruvadi.Progression.Training.CostViews:Create",
                         "Ruvadi.Scripts.Key.KeyManager:Create",
                         "Ruvadi.Triggers.Interruption.InterruptManager:Create",
                         "Ruvadi.Triggers.TriggerManager:Create",
                         // And the badge displays, then the deep-link system, registered before every other
                         // system with dependencies.
                         "Ruvadi.UI.BadgeDisplayManager:Create",
                         "Ruvadi.UI.DeepLinkManager:Create",
                         "Ruvadi.UI.MapInteractionNoticeManager:Create",
                         "Ruvadi.UI.SharedScreenParts:Create",
                         "Ruvadi.UI.ToastManager:Create",
                         "Ruvadi.UI.TooltipManager:Create",
                         // Just below the default priority, in six steps: the managers that run before the game
                         // state's keep the order their systems register in, whatever their names.
                         "Ruvadi.Addressables.AddressablesManager:Create",
                         "Ruvadi.Animation.Actor.BasicAnimatedActorFactory:Create",
                         "Ruvadi.App.CinematicContent:Register",
                         "Ruvadi.App.CombatContent:Register",
                         "Ruvadi.App.MapActorModels:Register",
                         "Ruvadi.App.MapTileBuilderTemplate:Register",
                         "Ruvadi.App.RigTypeData:Register",
                         "Ruvadi.App.SoundContent:Register",
                         "Ruvadi.App.StandInScenes:Register",
                         "Ruvadi.App.SupportDeskRoad:InstallSdk",
                         "Ruvadi.App.ToastRoad:RegisterContent",
                         "Ruvadi.Audio.SoundEngine.SoundEngineAudioManager:Create",
                         "Ruvadi.Avatar2.AvatarHelpers:Create",
                         "Ruvadi.Avatar2.AvatarManager:Create",
                         "Ruvadi.Boot.Login.LoginScenes:Register",
                         "Ruvadi.Cinematics.CutscenePlayback:Create",
                         "Ruvadi.Combat.Presentation.CombatDifficultyMeter:Create",
                         "Ruvadi.Combat.Presentation.CombatRunnerFactory:Create",
                         "Ruvadi.Combat.Presentation.EncounterHelperService:Create",
                         "Ruvadi.Boot.Content.AssetLoader:Create",
                         "Ruvadi.Boot.AuthManager:Create",
                         "Ruvadi.Boot.ClientConfigManager:Create",
                         "Ruvadi.Boot.Content.DownloadTracker:Create",
                         "Ruvadi.Boot.EnvironmentManager:Create",
                         "Ruvadi.Boot.GameSettingsManager:Create",
                         "Ruvadi.Boot.LocationManager:Create",
                         "Ruvadi.Boot.SceneManager:Create",
                         "Ruvadi.Core.TimeTriggerManager:Create",
                         "Ruvadi.InputManager.InputListenerManager:Create",
                         "Ruvadi.Login.Game.AccountDeletionManager:Create",
                         "Ruvadi.Boot.Login.AppsFlyerManager:Create",
                         "Ruvadi.Boot.BootSequenceManager:Create",
                         "Ruvadi.State.Rules.ConditionalManager:Create",
                         "Ruvadi.State.Rules.NumExpressionManager:Create",
                         "Ruvadi.Boot.Services.PoolingManager:Create",
                         "Ruvadi.Login.Game.SharedLoginTokenProviderManager:Create",
                         "Ruvadi.Telemetry.PreloginTelemetryManager:Create",
                         "Ruvadi.Telemetry.TelemetryManager:Create",
                         // The default priority, by name.
                         "Ruvadi.Activities.HeroicChoice.HeroicChoiceManager:Create",
                         "Ruvadi.Combat.Presentation.CombatAdapter:Create",
                         "Ruvadi.Combat.Presentation.CombatVisualsManager:Create",
                         "Ruvadi.Combat.Presentation.EncounterManager:Create",
                         "Ruvadi.Incident.IncidentManager:Create",
                         "Ruvadi.LocalNotifications.NotificationManager:Create",
                         "Ruvadi.Manager.AbiWrapper:Register",
                         "Ruvadi.Manager.NewsfeedManager:Create",
                         "Ruvadi.Manager.ShopManager:Create",
                         "Ruvadi.Manager.StoreManager:Create",
                         "Ruvadi.Manager.StrideLinkManager:Create",
                         "Ruvadi.Map.AR.ARBuiltInAssets:Register",
                         "Ruvadi.Map.AR.ARManager:Create",
                         "Ruvadi.Map.AR.MeshManager:Create",
                         "Ruvadi.Map.Avatar.MapAvatarManager:Create",
                         "Ruvadi.Map.Avatar.TeamUpMapAvatarManager:Create",
                         "Ruvadi.Map.Cameras.CameraManager:Create",
                         "Ruvadi.Map.GameEntityListener:Create",
                         "Ruvadi.Map.MapManager:Create",
                         "Ruvadi.Map.PoiSubscriptionManager:Create",
                         "Ruvadi.Map.SpeedManager:Create",
                         "Ruvadi.Network.NetworkLogManager:Create",
                         "Ruvadi.Network.SasUpdateListener:Create",
                         "Ruvadi.PackOpening.PackOpeningCutscenes:Create",
                         "Ruvadi.PackOpening.PackOpeningManager:Create",
                         "Ruvadi.Progression.Campaign.CampaignManager:Create",
                         "Ruvadi.Progression.ExperienceQueue.PlayerExperienceQueueManager:Create",
                         "Ruvadi.Progression.Training.TrainingManager:Create",
                         "Ruvadi.QR.QRCodeManager:Create",
                         "Ruvadi.Reward.RewardHelper:Create",
                         "Ruvadi.RiftRescue.RiftRescueGameplayContent:Register",
                         "Ruvadi.RiftRescue.RiftRescueManager:Create",
                         "Ruvadi.RuntimeTag.RuntimeTagManager:Create",
                         "Ruvadi.RuvadiFirebase.FirebaseManager:Create",
                         "Ruvadi.RuvadiHelpshift.HelpshiftManager:Create",
                         "Ruvadi.Scripts.Core.CorvaneLogServiceManager:Create",
                         "Ruvadi.Scripts.UI.FontManager:Create",
                         "Ruvadi.Social.Friends.FriendsManager:Create",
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
                         "Ruvadi.TeamUp.TeamUpManager:Create",
                         "Ruvadi.Tutorial.TutorialManager:Create",
                         "Ruvadi.UI.CommunicationManager:Create",
                         "Ruvadi.UI.Text.TextManager:Create",
                         "Ruvadi.UI.UIManager:Create",
                         "Ruvadi.Vault.BeaconHelper:Create",
                         "Ruvadi.Animation.CharacterParamsLoader:Create",
                         "Ruvadi.App.LoadingScreenBar:Register",
                         "Ruvadi.App.TextStyles:Apply",
                     }));
}

// The rows named after where their classes live run exactly as they did under their former names, when all of them
// ran at the default priority and their names decided among them.
TEST(BootTable, RunsTheRenamedRowsInTheOrderTheirFormerNamesGave)
{
    const std::map<std::string_view, std::string_view> formerNames = {
        {"Ruvadi.Boot.AuthManager", "Ruvadi.Core.AuthManager"},
        {"Ruvadi.Boot.BootSequenceManager", "Ruvadi.Manager.BootSequenceManager"},
        {"Ruvadi.Boot.ClientConfigManager", "Ruvadi.Core.ClientConfigManager"},
        {"Ruvadi.Boot.Content.AssetLoader", "Ruvadi.Core.AssetLoader"},
        {"Ruvadi.Boot.Content.DownloadTracker", "Ruvadi.Core.DownloadTracker"},
        {"Ruvadi.Boot.EnvironmentManager", "Ruvadi.Core.EnvironmentManager"},
        {"Ruvadi.Boot.GameSettingsManager", "Ruvadi.Core.GameSettingsManager"},
        {"Ruvadi.Boot.LocationManager", "Ruvadi.Core.LocationManager"},
        {"Ruvadi.Boot.Login.AppsFlyerManager", "Ruvadi.Manager.AppsFlyerManager"},
        {"Ruvadi.Boot.MirrinInit", "Ruvadi.Manager.MirrinInit"},
        {"Ruvadi.Boot.SceneManager", "Ruvadi.Core.SceneManager"},
        {"Ruvadi.Boot.Services.PoolingManager", "Ruvadi.Manager.PoolingManager"},
        {"Ruvadi.Login.Game.AccountDeletionManager", "Ruvadi.Manager.AccountDeletionManager"},
        {"Ruvadi.Login.Game.SharedLoginTokenProviderManager", "Ruvadi.Manager.SharedLoginTokenProviderManager"},
        {"Ruvadi.State.Rules.ConditionalManager", "Ruvadi.Manager.ConditionalManager"},
        {"Ruvadi.State.Rules.NumExpressionManager", "Ruvadi.Manager.NumExpressionManager"},
        {"Ruvadi.Telemetry.PreloginTelemetryManager", "Ruvadi.Manager.Telemetry.PreloginTelemetryManager"},
        {"Ruvadi.Telemetry.TelemetryManager", "Ruvadi.Manager.Telemetry.TelemetryManager"},
    };
    const auto table = BootTable();
    auto former = table;
    int renamed = 0;
    // The rows whose order the renaming decides: the renamed ones and the steps just below the default priority.
    std::set<void (*)()> compared;
    for (auto& row : former)
    {
        if (const auto found = formerNames.find(row.TypeName); found != formerNames.end())
        {
            row.TypeName = found->second;
            ++renamed;
            compared.insert(row.Method);
        }
        // The steps just below the default priority.
        if (row.Priority >= Core::ExecOnBoot::Default - 6 && row.Priority < Core::ExecOnBoot::Default)
        {
            row.Priority = Core::ExecOnBoot::Default;
            compared.insert(row.Method);
        }
    }
    ASSERT_EQ(renamed, static_cast<int>(formerNames.size())) << "a former name names no row of the table";

    // Rows added since (at the default priority, under any name) do not take part.
    std::vector<void (*)()> now;
    for (const auto& pair : Core::BootManager::Order(table))
        if (compared.contains(pair.Method.Method))
            now.push_back(pair.Method.Method);
    std::vector<void (*)()> before;
    for (const auto& pair : Core::BootManager::Order(former))
        if (compared.contains(pair.Method.Method))
            before.push_back(pair.Method.Method);
    EXPECT_EQ(now, before);
}

} // namespace
} // namespace Ruvadi::App
