/*
 * Holds the client's boot table to three other records: the expected rows written out here, the
 * game's own table, and the two tables in the boot doc. Each check turns its rows into strings,
 * nearly always of the form type:method with or without a priority, and reports the first place
 * where two lists part. The run order comes from Core::BootManager::Order, and the first test ties
 * the written order to it, so the tests that read BootTable() directly also speak for the order in
 * which rows run. The tests share constants and helpers but no mutable state, so they can run in
 * any order. A row that is added, moved or renamed has to be changed in the table, in
 * kExpectedRows and in both doc tables.
 */
#include "app/BootTable.h"

#include "core/BootManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// A row of the client's table that the game's boot table has under the same key.
constexpr std::string_view kSameKey = "=";
// A row the game's table cannot have: the client's stand-ins, content and road hooks.
constexpr std::string_view kOwnRow = "";

// One line of kExpectedRows. Its position counts as well as its fields, because the list is
// compared with the boot table index by index. GameKey plays no part in that comparison; it serves
// the tests that match rows with the game's table.
struct ExpectedRow
{
    // Must equal what KeyOf builds for the row, character for character.
    std::string_view Key; // "<type full name>:<method>"
    // Has to equal the row's priority exactly. It is compared with the game's number only where
    // the game's row is not at the default priority.
    std::int32_t Priority;
    // The game's row it is: kSameKey, the game's key where the row keeps another name, or kOwnRow.
    std::string_view GameKey;
};

// Every row of the boot table, in the order the rows run, which is the order the systems they create register and
// start in. A row carries a name other than the game's only where the game's name would move it.
constexpr auto kExpectedRows = std::to_array<ExpectedRow>({
    {"Ruvadi.Core.LogGroup:RegisterLogHandler", -1, kSameKey},
    {"Ruvadi.Core.SystemManager:Create", 0, kSameKey},
    {"Ruvadi.Core.UpdateManager:Create", 0, kSameKey},
    {"Ruvadi.Core.FallBackCamera:Create", 1, kSameKey},
    {"Ruvadi.Manager.MirrinInit:Create", 3, kSameKey},
    {"Corvane.Platform.Marketing.Ua.UAWrapperFactory:Create", 10000, kOwnRow},
    {"Ruvadi.Allowance.AllowanceManager:Create", 10000, kSameKey},
    {"Ruvadi.Animation.Components:Create", 10000, kOwnRow},
    {"Ruvadi.Animation.VisibilityTransforms:Create", 10000, kOwnRow},
    {"Ruvadi.Briefcase.BriefcaseManager:Create", 10000, kSameKey},
    {"Ruvadi.Combat.PresentationParts:Create", 10000, kOwnRow},
    {"Ruvadi.Haptics.HapticsManager:Create", 10000, kSameKey},
    {"Ruvadi.Map.LocalMapEntityManager:Create", 10000, kSameKey},
    {"Ruvadi.Popup.PopupManager:Create", 10000, kSameKey},
    {"Ruvadi.Progression.Training.AvatarCollectableCardFactory:Create", 10000, kOwnRow},
    {"Ruvadi.Progression.Training.CostViews:Create", 10000, kOwnRow},
    {"Ruvadi.Scripts.Key.KeyManager:Create", 10000, "Ruvadi.Key.KeyManager:Create"},
    {"Ruvadi.Triggers.Interruption.InterruptManager:Create", 10000, kSameKey},
    {"Ruvadi.Triggers.TriggerManager:Create", 10000, kSameKey},
    {"Ruvadi.UI.BadgeDisplayManager:Create", 10000, kSameKey},
    {"Ruvadi.UI.DeepLinkManager:Create", 10000, kSameKey},
    {"Ruvadi.UI.MapInteractionNoticeManager:Create", 10000, kSameKey},
    {"Ruvadi.UI.SharedScreenParts:Create", 10000, kOwnRow},
    {"Ruvadi.UI.ToastManager:Create", 10000, kSameKey},
    {"Ruvadi.UI.TooltipManager:Create", 10000, kSameKey},
    {"Ruvadi.Addressables.AddressablesManager:Create", 29994, kSameKey},
    {"Ruvadi.Animation.Actor.BasicAnimatedActorFactory:Create", 29994, kOwnRow},
    {"Ruvadi.App.CinematicContent:Register", 29994, kOwnRow},
    {"Ruvadi.App.CombatContent:Register", 29994, kOwnRow},
    {"Ruvadi.App.MapActorModels:Register", 29994, kOwnRow},
    {"Ruvadi.App.MapTileBuilderTemplate:Register", 29994, kOwnRow},
    {"Ruvadi.App.RigTypeData:Register", 29994, kOwnRow},
    {"Ruvadi.App.SoundContent:Register", 29994, kOwnRow},
    {"Ruvadi.App.StandInScenes:Register", 29994, kOwnRow},
    {"Ruvadi.App.SupportDeskRoad:InstallSdk", 29994, kOwnRow},
    {"Ruvadi.App.ToastRoad:RegisterContent", 29994, kOwnRow},
    {"Ruvadi.Audio.SoundEngine.SoundEngineAudioManager:Create", 29994, kOwnRow},
    {"Ruvadi.Avatar2.AvatarHelpers:Create", 29994, kOwnRow},
    {"Ruvadi.Avatar2.AvatarManager:Create", 29994, kSameKey},
    {"Ruvadi.Boot.Login.LoginScenes:Register", 29994, kOwnRow},
    {"Ruvadi.Cinematics.CutscenePlayback:Create", 29994, kOwnRow},
    {"Ruvadi.Combat.Presentation.CombatDifficultyMeter:Create", 29994, kOwnRow},
    {"Ruvadi.Combat.Presentation.CombatRunnerFactory:Create", 29994, kOwnRow},
    {"Ruvadi.Combat.Presentation.EncounterHelperService:Create", 29994, kOwnRow},
    {"Ruvadi.Core.AssetLoader:Create", 29995, kSameKey},
    {"Ruvadi.Core.AuthManager:Create", 29996, kSameKey},
    {"Ruvadi.Core.ClientConfigManager:Create", 29996, kSameKey},
    {"Ruvadi.Core.DownloadTracker:Create", 29996, kSameKey},
    {"Ruvadi.Core.EnvironmentManager:Create", 29996, kSameKey},
    {"Ruvadi.Core.GameSettingsManager:Create", 29996, kSameKey},
    {"Ruvadi.Core.LocationManager:Create", 29996, kSameKey},
    {"Ruvadi.Core.LogPersistenceManager:Create", 29996, kSameKey},
    {"Ruvadi.Core.SceneManager:Create", 29996, kSameKey},
    {"Ruvadi.Core.TimeTriggerManager:Create", 29996, kSameKey},
    {"Ruvadi.InputManager.InputListenerManager:Create", 29996, kSameKey},
    {"Ruvadi.Manager.AccountDeletionManager:Create", 29996, kSameKey},
    {"Ruvadi.Manager.AppsFlyerManager:Create", 29997, kSameKey},
    {"Ruvadi.Manager.BootSequenceManager:Create", 29998, kSameKey},
    {"Ruvadi.Manager.ConditionalManager:Create", 29998, kSameKey},
    {"Ruvadi.Manager.NumExpressionManager:Create", 29998, kSameKey},
    {"Ruvadi.Manager.PoolingManager:Create", 29999, kSameKey},
    {"Ruvadi.Manager.SharedLoginTokenProviderManager:Create", 29999, kSameKey},
    {"Ruvadi.Manager.Telemetry.PreloginTelemetryManager:Create", 29999, kSameKey},
    {"Ruvadi.Manager.Telemetry.TelemetryManager:Create", 29999, kSameKey},
    {"Ruvadi.Activities.HeroicChoice.HeroicChoiceManager:Create", 30000,
     "Ruvadi.HeroicChoice.HeroicChoiceManager:Create"},
    {"Ruvadi.Combat.Visuals.CombatAdapter:Create", 30000, kSameKey},
    {"Ruvadi.Combat.Visuals.CombatVisualsManager:Create", 30000, kSameKey},
    {"Ruvadi.EncounterSystem.EncounterManager:Create", 30000, kSameKey},
    {"Ruvadi.Incident.IncidentManager:Create", 30000, kSameKey},
    {"Ruvadi.LocalNotifications.NotificationManager:Create", 30000, kSameKey},
    {"Ruvadi.Manager.AbiWrapper:Register", 30000, kOwnRow},
    {"Ruvadi.Manager.NewsfeedManager:Create", 30000, kSameKey},
    {"Ruvadi.Manager.ShopManager:Create", 30000, kSameKey},
    {"Ruvadi.Manager.StoreManager:Create", 30000, kSameKey},
    {"Ruvadi.Manager.StrideLinkManager:Create", 30000, kSameKey},
    {"Ruvadi.Map.AR.ARBuiltInAssets:Register", 30000, kOwnRow},
    {"Ruvadi.Map.AR.ARManager:Create", 30000, "Ruvadi.AR.ARManager:Create"},
    {"Ruvadi.Map.AR.MeshManager:Create", 30000, "Ruvadi.AR.MeshManager:Create"},
    {"Ruvadi.Map.Avatar.MapAvatarManager:Create", 30000, "Ruvadi.MapAvatar.MapAvatarManager:Create"},
    {"Ruvadi.Map.Avatar.TeamUpMapAvatarManager:Create", 30000, "Ruvadi.MapAvatar.TeamUpMapAvatarManager:Create"},
    {"Ruvadi.Map.Cameras.CameraManager:Create", 30000, "Ruvadi.VirtualCamera.CameraManager:Create"},
    {"Ruvadi.Map.GameEntityListener:Create", 30000, kSameKey},
    {"Ruvadi.Map.MapManager:Create", 30000, kSameKey},
    {"Ruvadi.Map.PoiSubscriptionManager:Create", 30000, kSameKey},
    {"Ruvadi.Map.SpeedManager:Create", 30000, kSameKey},
    {"Ruvadi.Network.NetworkLogManager:Create", 30000, kSameKey},
    {"Ruvadi.Network.SasUpdateListener:Create", 30000, kSameKey},
    {"Ruvadi.PackOpening.PackOpeningCutscenes:Create", 30000, kOwnRow},
    {"Ruvadi.PackOpening.PackOpeningManager:Create", 30000, kSameKey},
    {"Ruvadi.Progression.Campaign.CampaignManager:Create", 30000, "Ruvadi.Campaign.CampaignManager:Create"},
    {"Ruvadi.Progression.ExperienceQueue.PlayerExperienceQueueManager:Create", 30000,
     "Ruvadi.PlayerExperienceQueue.PlayerExperienceQueueManager:Create"},
    {"Ruvadi.Progression.Training.TrainingManager:Create", 30000, "Ruvadi.Training.TrainingManager:Create"},
    {"Ruvadi.QR.QRCodeManager:Create", 30000, kSameKey},
    {"Ruvadi.Reward.RewardHelper:Create", 30000, kOwnRow},
    {"Ruvadi.RiftRescue.RiftRescueGameplayContent:Register", 30000, kOwnRow},
    {"Ruvadi.RiftRescue.RiftRescueManager:Create", 30000, kSameKey},
    {"Ruvadi.RuntimeTag.RuntimeTagManager:Create", 30000, kSameKey},
    {"Ruvadi.RuvadiFirebase.FirebaseManager:Create", 30000, kSameKey},
    {"Ruvadi.RuvadiHelpshift.HelpshiftManager:Create", 30000, kSameKey},
    {"Ruvadi.Scripts.Core.CorvaneLogServiceManager:Create", 30000, kSameKey},
    {"Ruvadi.Scripts.UI.FontManager:Create", 30000, kSameKey},
    {"Ruvadi.Social.Friends.FriendsManager:Create", 30000, kSameKey},
    {"Ruvadi.State.AbilityLoadoutManager:Create", 30000, "Ruvadi.Manager.AbilityLoadoutManager:Create"},
    {"Ruvadi.State.AltRealitiesManager:Create", 30000, "Ruvadi.Manager.AltRealitiesManager:Create"},
    {"Ruvadi.State.ClockManager:Create", 30000, "Ruvadi.Manager.ClockManager:Create"},
    {"Ruvadi.State.ConsumableManager:Create", 30000, "Ruvadi.Manager.ConsumableManager:Create"},
    {"Ruvadi.State.EventSystemManager:Create", 30000, "Ruvadi.Manager.EventSystemManager:Create"},
    {"Ruvadi.State.FactionManager:Create", 30000, "Ruvadi.Manager.FactionManager:Create"},
    {"Ruvadi.State.GmtManager:Create", 30000, "Ruvadi.Manager.GmtManager:Create"},
    {"Ruvadi.State.InventoryManager:Create", 30000, "Ruvadi.Manager.InventoryManager:Create"},
    {"Ruvadi.State.MessageManager:Create", 30000, "Ruvadi.Manager.MessageManager:Create"},
    {"Ruvadi.State.PlayerManager:Create", 30000, "Ruvadi.Manager.PlayerManager:Create"},
    {"Ruvadi.State.QuestGiverManager:Create", 30000, "Ruvadi.Manager.QuestGiverManager:Create"},
    {"Ruvadi.State.RosterManager:Create", 30000, "Ruvadi.Manager.RosterManager:Create"},
    {"Ruvadi.State.Rules.ValueCurveManager:Create", 30000, "Ruvadi.Manager.ValueCurveManager:Create"},
    {"Ruvadi.State.SettingsManager:Create", 30000, "Ruvadi.Manager.SettingsManager:Create"},
    {"Ruvadi.State.SysCapManager:Create", 30000, "Ruvadi.Manager.SysCapManager:Create"},
    {"Ruvadi.State.VaultManager:Create", 30000, "Ruvadi.Manager.VaultManager:Create"},
    {"Ruvadi.TeamUp.TeamUpManager:Create", 30000, kSameKey},
    {"Ruvadi.Tutorial.TutorialManager:Create", 30000, kSameKey},
    {"Ruvadi.UI.CommunicationManager:Create", 30000, kOwnRow},
    {"Ruvadi.UI.Text.TextManager:Create", 30000, kSameKey},
    {"Ruvadi.UI.UIManager:Create", 30000, kSameKey},
    {"Ruvadi.Vault.BeaconHelper:Create", 30000, kOwnRow},
    {"CharacterParamsLoader:Create", 30001, kSameKey},
    {"Ruvadi.App.LoadingScreenBar:Register", 30001, kOwnRow},
    {"Ruvadi.App.TextStyles:Apply", 30001, kOwnRow},
});

// A row under the game's own names. An expected row refers to it through GameKey, or through Key
// when GameKey is kSameKey.
struct GameRow
{
    // Has to occur once in kGameRows, and be claimed once by either an expected row or
    // kGameRowsWithoutARow.
    std::string_view Key;
    // Binding on the client only when it differs from Core::ExecOnBoot::Default, so
    // CharacterParamsLoader:Create can stand at 30000 here and at 30001 in kExpectedRows.
    std::int32_t Priority;
};

// The game's boot table, as the game lists it.
constexpr auto kGameRows = std::to_array<GameRow>({
    {"Ruvadi.Core.LogGroup:RegisterLogHandler", -1},
    {"Ruvadi.Core.SystemManager:Create", 0},
    {"Ruvadi.Core.UpdateManager:Create", 0},
    {"Ruvadi.Core.FallBackCamera:Create", 1},
    {"Ruvadi.Manager.MirrinInit:Create", 3},
    {"Ruvadi.Haptics.HapticsManager:Create", 10000},
    {"Ruvadi.Triggers.Interruption.InterruptManager:Create", 10000},
    {"Ruvadi.Triggers.TriggerManager:Create", 10000},
    {"CharacterParamsLoader:Create", 30000},
    {"Ruvadi.Addressables.AddressablesManager:Create", 30000},
    {"Ruvadi.Allowance.AllowanceManager:Create", 30000},
    {"Ruvadi.AR.ARManager:Create", 30000},
    {"Ruvadi.AR.MeshManager:Create", 30000},
    {"Ruvadi.Audio.Wwise.WwiseAudioManager:Create", 30000},
    {"Ruvadi.Avatar2.AvatarManager:Create", 30000},
    {"Ruvadi.Briefcase.BriefcaseManager:Create", 30000},
    {"Ruvadi.Campaign.CampaignManager:Create", 30000},
    {"Ruvadi.Combat.Visuals.CombatAdapter:Create", 30000},
    {"Ruvadi.Combat.Visuals.CombatVisualsManager:Create", 30000},
    {"Ruvadi.Core.AssetLoader:Create", 30000},
    {"Ruvadi.Core.AuthManager:Create", 30000},
    {"Ruvadi.Core.ClientConfigManager:Create", 30000},
    {"Ruvadi.Core.DownloadTracker:Create", 30000},
    {"Ruvadi.Core.EnvironmentManager:Create", 30000},
    {"Ruvadi.Core.GameSettingsManager:Create", 30000},
    {"Ruvadi.Core.LocationManager:Create", 30000},
    {"Ruvadi.Core.LogPersistenceManager:Create", 30000},
    {"Ruvadi.Core.SceneManager:Create", 30000},
    {"Ruvadi.Core.TimeTriggerManager:Create", 30000},
    {"Ruvadi.EncounterSystem.EncounterManager:Create", 30000},
    {"Ruvadi.HeroicChoice.HeroicChoiceManager:Create", 30000},
    {"Ruvadi.Incident.IncidentManager:Create", 30000},
    {"Ruvadi.InputManager.InputListenerManager:Create", 30000},
    {"Ruvadi.Key.KeyManager:Create", 30000},
    {"Ruvadi.LocalNotifications.NotificationManager:Create", 30000},
    {"Ruvadi.Manager.AbilityLoadoutManager:Create", 30000},
    {"Ruvadi.Manager.AccountDeletionManager:Create", 30000},
    {"Ruvadi.Manager.AltRealitiesManager:Create", 30000},
    {"Ruvadi.Manager.AppsFlyerManager:Create", 30000},
    {"Ruvadi.Manager.BootSequenceManager:Create", 30000},
    {"Ruvadi.Manager.ClockManager:Create", 30000},
    {"Ruvadi.Manager.ConditionalManager:Create", 30000},
    {"Ruvadi.Manager.ConsumableManager:Create", 30000},
    {"Ruvadi.Manager.EventSystemManager:Create", 30000},
    {"Ruvadi.Manager.FactionManager:Create", 30000},
    {"Ruvadi.Manager.GmtManager:Create", 30000},
    {"Ruvadi.Manager.InventoryDataManager:Create", 30000},
    {"Ruvadi.Manager.InventoryManager:Create", 30000},
    {"Ruvadi.Manager.MessageManager:Create", 30000},
    {"Ruvadi.Manager.NewsfeedManager:Create", 30000},
    {"Ruvadi.Manager.NumExpressionManager:Create", 30000},
    {"Ruvadi.Manager.PlayerManager:Create", 30000},
    {"Ruvadi.Manager.PoolingManager:Create", 30000},
    {"Ruvadi.Manager.QuestGiverManager:Create", 30000},
    {"Ruvadi.Manager.RosterManager:Create", 30000},
    {"Ruvadi.Manager.SettingsManager:Create", 30000},
    {"Ruvadi.Manager.SharedLoginTokenProviderManager:Create", 30000},
    {"Ruvadi.Manager.ShopManager:Create", 30000},
    {"Ruvadi.Manager.StoreManager:Create", 30000},
    {"Ruvadi.Manager.StrideLinkManager:Create", 30000},
    {"Ruvadi.Manager.SysCapManager:Create", 30000},
    {"Ruvadi.Manager.Telemetry.PreloginTelemetryManager:Create", 30000},
    {"Ruvadi.Manager.Telemetry.TelemetryManager:Create", 30000},
    {"Ruvadi.Manager.ValueCurveManager:Create", 30000},
    {"Ruvadi.Manager.VaultManager:Create", 30000},
    {"Ruvadi.Map.GameEntityListener:Create", 30000},
    {"Ruvadi.Map.LocalMapEntityManager:Create", 30000},
    {"Ruvadi.Map.MapManager:Create", 30000},
    {"Ruvadi.Map.PoiSubscriptionManager:Create", 30000},
    {"Ruvadi.Map.SpeedManager:Create", 30000},
    {"Ruvadi.MapAvatar.MapAvatarManager:Create", 30000},
    {"Ruvadi.MapAvatar.TeamUpMapAvatarManager:Create", 30000},
    {"Ruvadi.Network.NetworkLogManager:Create", 30000},
    {"Ruvadi.Network.SasUpdateListener:Create", 30000},
    {"Ruvadi.PackOpening.PackOpeningManager:Create", 30000},
    {"Ruvadi.PlayerExperienceQueue.PlayerExperienceQueueManager:Create", 30000},
    {"Ruvadi.Popup.PopupManager:Create", 30000},
    {"Ruvadi.QR.QRCodeManager:Create", 30000},
    {"Ruvadi.RiftRescue.RiftRescueManager:Create", 30000},
    {"Ruvadi.RuntimeTag.RuntimeTagManager:Create", 30000},
    {"Ruvadi.Scripts.Core.CorvaneLogServiceManager:Create", 30000},
    {"Ruvadi.Scripts.UI.FontManager:Create", 30000},
    {"Ruvadi.Social.Friends.FriendsManager:Create", 30000},
    {"Ruvadi.TeamUp.TeamUpManager:Create", 30000},
    {"Ruvadi.Training.TrainingManager:Create", 30000},
    {"Ruvadi.Tutorial.TutorialManager:Create", 30000},
    {"Ruvadi.UI.BadgeDisplayManager:Create", 30000},
    {"Ruvadi.UI.DeepLinkManager:Create", 30000},
    {"Ruvadi.UI.MapInteractionNoticeManager:Create", 30000},
    {"Ruvadi.UI.Text.TextManager:Create", 30000},
    {"Ruvadi.UI.ToastManager:Create", 30000},
    {"Ruvadi.UI.TooltipManager:Create", 30000},
    {"Ruvadi.UI.UIManager:Create", 30000},
    {"Ruvadi.VirtualCamera.CameraManager:Create", 30000},
    {"Ruvadi.RuvadiFirebase.FirebaseManager:Create", 30000},
    {"Ruvadi.RuvadiHelpshift.HelpshiftManager:Create", 30000},
});

// The game's rows that no row of the client's table is, and why.
const std::map<std::string_view, std::string_view> kGameRowsWithoutARow = {
    {"Ruvadi.Audio.Wwise.WwiseAudioManager:Create",
     "the sound engine's audio manager stands in for it (Ruvadi.Audio.SoundEngine.SoundEngineAudioManager:Create)"},
    {"Ruvadi.Manager.InventoryDataManager:Create", "the inventory manager's row makes it"},
};

// Builds the same type:method text that Order gives as SortKey, which lets the first test compare
// written rows with ordered ones directly. A type "Ruvadi.Core.SystemManager" with the method
// "Create" gives "Ruvadi.Core.SystemManager:Create".
std::string KeyOf(const Core::BootMethod& row)
{
    return std::string(row.TypeName) + ":" + std::string(row.MethodName);
}

// Puts key and priority in one string, so a single comparison catches a change in either, as in
// "Ruvadi.Core.SystemManager:Create at 0". The boot doc test joins its parsed cells with the same
// " at ", and the two forms have to stay alike.
std::string Described(std::string_view key, std::int32_t priority)
{
    return std::string(key) + " at " + std::to_string(priority);
}

// Empty when both lists are equal, else where and how they first differ.
std::string FirstDifference(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    // Only the shared length is compared by index, so the loop stays inside both lists when one is
    // shorter or empty.
    const std::size_t common = std::min(actual.size(), expected.size());
    // The row number in the message counts from 1. With actual {a, b} and expected {a, c} the
    // result is "row 2 is b, expected c". A row missing from the middle shows up as its successor
    // standing in its place.
    for (std::size_t i = 0; i < common; ++i)
        if (actual[i] != expected[i])
            return "row " + std::to_string(i + 1) + " is " + actual[i] + ", expected " + expected[i];
    // Reached only when one list is the start of the other, so the counts are all that differs:
    // {a} against {a, b} gives "1 rows, expected 2".
    if (actual.size() != expected.size())
        return std::to_string(actual.size()) + " rows, expected " + std::to_string(expected.size());
    // The callers compare this result with "", so equal lists must give an empty string.
    return {};
}

// Identifies rows by their function pointers instead of their keys. A renamed row keeps its
// pointer, so two results differ only if the rename changed the order, which is what the test of
// kept names needs to know.
std::vector<void (*)()> MethodsInRunOrder(const std::vector<Core::BootMethod>& table)
{
    std::vector<void (*)()> methods;
    // Order's result carries the row in pair.Method, and the row's own Method member is the
    // function to run.
    for (const auto& pair : Core::BootManager::Order(table))
        methods.push_back(pair.Method.Method);
    return methods;
}

// Compares the table as written with the table as ordered. Order would sort a misplaced row
// correctly anyway, so this guards the readability of the source and lets the next test read
// BootTable() without ordering it.
TEST(BootTable, WritesItsRowsInTheOrderTheyRun)
{
    const auto table = BootTable();
    std::vector<std::string> written;
    for (const auto& row : table)
        written.push_back(KeyOf(row));
    // The SortKey values serve as the expected list, so a failure names the row found at a
    // position and the row that belongs there. Written {B, A} and run {A, B} give "row 1 is B,
    // expected A".
    std::vector<std::string> run;
    for (const auto& pair : Core::BootManager::Order(table))
        run.push_back(pair.SortKey);

    EXPECT_EQ(FirstDifference(written, run), "") << "a row of app/BootTable.cpp is written out of its place";
}

// Compares rows in written order, so an added, removed, moved or reprioritised row fails here
// until kExpectedRows follows it.
TEST(BootTable, HoldsTheExpectedRowsAtTheirPriorities)
{
    std::vector<std::string> actual;
    for (const auto& row : BootTable())
        actual.push_back(Described(KeyOf(row), row.Priority));
    // Built with the same Described as the actual list, so only the key, the priority and the
    // position can make a difference.
    std::vector<std::string> expected;
    for (const auto& row : kExpectedRows)
        expected.push_back(Described(row.Key, row.Priority));

    EXPECT_EQ(FirstDifference(actual, expected), "");
}

// Matches the two tables in both directions: every game row must be claimed exactly once, and
// every claimed name must be a game row. Client rows marked kOwnRow take no part.
TEST(BootTable, AccountsForEveryRowOfTheGamesTableOnce)
{
    // Counts the claims on each game key, while priorities holds the client's number for it. The
    // string_view keys look into the constants above, which outlive both maps.
    std::map<std::string_view, int> named;
    std::map<std::string_view, std::int32_t> priorities;
    for (const auto& row : kExpectedRows)
    {
        // Without this skip, a row that belongs to the client alone would be counted as a claim
        // and fail the last loop.
        if (row.GameKey == kOwnRow)
            continue;
        // Translates the row to the game's name. "Ruvadi.Scripts.Key.KeyManager:Create" is counted
        // under "Ruvadi.Key.KeyManager:Create", while "Ruvadi.Popup.PopupManager:Create" is marked
        // kSameKey and counts under its own key.
        const auto gameKey = row.GameKey == kSameKey ? row.Key : row.GameKey;
        ++named[gameKey];
        // A second claim on the same key would overwrite the first number here, but its count of 2
        // is reported below.
        priorities[gameKey] = row.Priority;
    }
    // Listing a key as having no row is a claim too, so a key that stands here and also has a
    // client row counts 2 and fails. The reason text is for the reader and is not checked.
    for (const auto& [key, why] : kGameRowsWithoutARow)
        ++named[key];

    // A map of counts rather than a set, so that a key listed twice in kGameRows is noticed.
    std::map<std::string_view, int> game;
    for (const auto& row : kGameRows)
    {
        // The contains test in the condition below guards the at call, which throws for a game row
        // that has no client row, such as the ones in kGameRowsWithoutARow.
        ++game[row.Key];
        // The rows the game runs before its managers (the log handler, the system manager and the frame loop, the
        // fallback camera, the plug-in start, the haptics and the trigger bus) run at the game's priorities here.
        if (row.Priority != Core::ExecOnBoot::Default && priorities.contains(row.Key))
            EXPECT_EQ(priorities.at(row.Key), row.Priority) << row.Key;
    }
    // First direction, from the game to the client.
    for (const auto& [key, count] : game)
    {
        EXPECT_EQ(count, 1) << key << " is listed twice in the game's table";
        // Reading named[key] adds a zero for a key nobody claimed, which is how a missing row
        // turns into "no row". The added keys all come from game, so they cannot fail the loop
        // that follows.
        EXPECT_EQ(named[key], 1) << key << " of the game's table is " << (named[key] == 0 ? "no row" : "several rows");
    }
    // Second direction, from the client to the game. It catches a misspelled GameKey, a row
    // wrongly marked kSameKey, and a stale entry in kGameRowsWithoutARow.
    for (const auto& [key, count] : named)
        EXPECT_TRUE(game.contains(key)) << key << " is named as the game's, which has no such row";
}

// Gives each differently named row the game's name in turn and orders the table again. If the
// order stays the same, the other name has no purpose and the test asks for the game's name.
TEST(BootTable, KeepsANameOtherThanTheGamesOnlyWhereTheGamesNameWouldMoveTheRow)
{
    const auto table = BootTable();
    // The order under the names the table has now, which each renamed copy is compared with.
    const auto runOrder = MethodsInRunOrder(table);
    for (const auto& expected : kExpectedRows)
    {
        // Rows with the game's key have nothing to rename, and the client's own rows have no game
        // name to try.
        if (expected.GameKey == kSameKey || expected.GameKey == kOwnRow)
            continue;
        const std::string gameKey(expected.GameKey);
        const auto colon = gameKey.find(':');
        // Has to come before the split: with colon at npos, colon + 1 would wrap to 0 and both
        // parts would become the whole key.
        ASSERT_NE(colon, std::string::npos) << gameKey;
        // For "Ruvadi.AR.ARManager:Create" the colon is at index 19, which gives the type
        // "Ruvadi.AR.ARManager" and the method "Create". Both strings are declared before renamed
        // and so outlive the rows they are assigned to.
        const std::string typeName = gameKey.substr(0, colon);
        const std::string methodName = gameKey.substr(colon + 1);

        // A fresh copy for each row, so that one rename is tried at a time and the other rows keep
        // their present names.
        auto renamed = table;
        bool found = false;
        for (auto& row : renamed)
        {
            if (KeyOf(row) == expected.Key)
            {
                row.TypeName = typeName;
                row.MethodName = methodName;
                found = true;
            }
        }
        // If no row matched, renamed would still equal the table and the next check would fail
        // with advice about the name, hiding the real cause, a wrong Key in kExpectedRows.
        ASSERT_TRUE(found) << expected.Key << " is no row of the table";
        // Under its kept name the KeyManager row follows
        // Ruvadi.Progression.Training.CostViews:Create at 10000. As "Ruvadi.Key.KeyManager:Create"
        // it would come before Ruvadi.Map.LocalMapEntityManager:Create, so the order changes and
        // the kept name is justified.
        EXPECT_NE(MethodsInRunOrder(renamed), runOrder)
            << expected.Key << " keeps its place under the game's name " << gameKey << ": give it that name";
    }
}

// docs/Boot.md lists the rows in their order under this header; the third column is written by hand.
constexpr std::string_view kDocHeader = "| boot method | priority | what it makes |";

// One parsed line of the doc's first table, with its cells kept as text.
struct DocRow
{
    // The key without its backticks. It stays empty when the cell has none.
    std::string Key;
    // Not parsed to a number, so the doc has to write it just as std::to_string does; "030000"
    // would not match 30000.
    std::string Priority;
    // The only cell that cannot be derived from the boot table, so the test carries it over
    // instead of checking its wording.
    std::string Makes;
};

// The table under kDocHeader, or nothing when the file or the header is missing. A line that is no row of three
// cells gives a row with an empty key, which compares unequal to every row of the table.
std::optional<std::vector<DocRow>> ReadDocTable(const char* path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    std::string line;
    // The header has to match the whole line, so one extra space at its end is enough to miss it.
    // When it is missing, the loop ends with the stream in a failed state, which the next check
    // reads.
    while (std::getline(file, line) && line != kDocHeader)
    {
    }
    // The separator line is read and dropped without a look at its content. A header on the last
    // line of the file passes the first half of the condition and fails the second.
    if (!file || !std::getline(file, line)) // the header, then the separator line
        return std::nullopt;
    std::vector<DocRow> rows;
    // The first line that does not start with "| " ends the table, so a blank line between rows
    // would cut off the rest.
    while (std::getline(file, line) && line.starts_with("| "))
    {
        DocRow row;
        // The search starts at 2, just past the leading "| ". In "| `A:B` | 0 | x |" keyEnd is 7
        // and priorityEnd is 11, so the cells come out as `A:B`, 0 and x.
        const auto keyEnd = line.find(" | ", 2);
        // A missing first separator is passed on as npos, since npos + 3 would wrap to 2 and
        // search the same text again.
        const auto priorityEnd = keyEnd == std::string::npos ? keyEnd : line.find(" | ", keyEnd + 3);
        if (priorityEnd != std::string::npos && line.ends_with(" |"))
        {
            const std::string key = line.substr(2, keyEnd - 2);
            // The length test rejects a cell of two bare backticks, which would hold no key.
            if (key.size() > 2 && key.front() == '`' && key.back() == '`')
                row.Key = key.substr(1, key.size() - 2);
            row.Priority = line.substr(keyEnd + 3, priorityEnd - keyEnd - 3);
            const auto makesBegin = priorityEnd + 3;
            // An empty last cell may be written with one space, as in "| `A:B` | 0 | |". That line
            // has 15 characters and makesBegin is 14, so without this test the length would wrap
            // below zero and take in the closing bar.
            if (line.size() >= makesBegin + 2)
                row.Makes = line.substr(makesBegin, line.size() - 2 - makesBegin);
        }
        // A malformed line is added too, so it is reported at its own position instead of
        // vanishing from the list.
        rows.push_back(std::move(row));
    }
    return rows;
}

// Compares the doc's keys and priorities with the table in run order. On failure it prints a full
// replacement table that keeps the descriptions already written.
TEST(BootTable, IsListedRowByRowInTheBootDoc)
{
    const auto doc = ReadDocTable(RUVADI_BOOT_DOC);
    ASSERT_TRUE(doc.has_value()) << RUVADI_BOOT_DOC << " has no line \"" << kDocHeader << "\"";

    // Descriptions are looked up by key, not by position, so they survive when a row moves or its
    // priority changes. If a key is listed twice, the later text wins.
    std::map<std::string, std::string> makes;
    std::vector<std::string> documented;
    for (const auto& row : *doc)
    {
        makes[row.Key] = row.Makes;
        documented.push_back(row.Key + " at " + row.Priority);
    }
    std::vector<std::string> actual;
    // Filled on every run, whether or not it is needed, so that the failure message can show the
    // whole table.
    std::ostringstream table;
    table << kDocHeader << "\n|---|---|---|\n";
    std::vector<std::string> undescribed;
    for (const auto& pair : Core::BootManager::Order(BootTable()))
    {
        const auto priority = std::to_string(pair.Priority);
        actual.push_back(Described(pair.SortKey, pair.Priority));
        const auto found = makes.find(pair.SortKey);
        // A row that is new to the doc gets an empty last cell and joins undescribed, just like a
        // listed row whose cell was left blank.
        const std::string text = found == makes.end() ? std::string() : found->second;
        if (text.empty())
            undescribed.push_back(pair.SortKey);
        // The spacing and the backticks have to stay in the form ReadDocTable takes apart, or a
        // pasted table would fail again.
        table << "| `" << pair.SortKey << "` | " << priority << " | " << text << " |\n";
    }

    const auto difference = FirstDifference(documented, actual);
    EXPECT_EQ(difference, "") << RUVADI_BOOT_DOC
                              << " lists other boot rows than app/BootTable.cpp; paste this table in "
                              << "its place and describe the rows whose last cell is empty:\n"
                              << table.str();
    // Checked only when the rows agree, because the message above already asks for the empty cells
    // to be filled.
    if (difference.empty())
        EXPECT_TRUE(undescribed.empty()) << "describe what these rows make in " << RUVADI_BOOT_DOC << ": "
                                         << testing::PrintToString(undescribed);
}

// docs/Boot.md lists what each row fills under this header: written from the rows' declarations alone, which
// BootTableSlotsTest holds to what the rows fill in a boot.
constexpr std::string_view kSlotsDocHeader = "| boot method | slots it fills | slots filled later |";

// Joins the names into one cell, each in backticks: two names A and B give "`A`, `B`", and no
// names give an empty cell. The empty test on cell is what leaves the comma off the first name.
std::string SlotCell(std::span<const std::string_view> names)
{
    std::string cell;
    for (const auto& name : names)
        cell += (cell.empty() ? "`" : ", `") + std::string(name) + "`";
    return cell;
}

// The lines of the table under the header (the header and its separator line left out), or nothing when the file
// or the header is missing.
std::optional<std::vector<std::string>> ReadDocLines(const char* path, std::string_view header)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    std::string line;
    // Finds the header in the same way as ReadDocTable: an exact match of the whole line, with a
    // failed stream when it is not there.
    while (std::getline(file, line) && line != header)
    {
    }
    if (!file || !std::getline(file, line))
        return std::nullopt;
    std::vector<std::string> lines;
    // Accepts any line that starts with a bar, with or without a space after it, so a badly spaced
    // row is kept and compared instead of ending the table.
    while (std::getline(file, line) && line.starts_with("|"))
        lines.push_back(line);
    return lines;
}

// Every cell here follows from the declarations, so whole lines are compared and nothing is
// carried over from the doc.
TEST(BootTable, ListsTheSlotsOfEveryRowInTheBootDoc)
{
    const auto doc = ReadDocLines(RUVADI_BOOT_DOC, kSlotsDocHeader);
    ASSERT_TRUE(doc.has_value()) << RUVADI_BOOT_DOC << " has no line \"" << kSlotsDocHeader << "\"";

    std::vector<std::string> rows;
    // A row without slots leaves two spaces between the bars, as in "| `K` |  |  |", and the doc
    // has to keep both of them.
    for (const auto& pair : Core::BootManager::Order(BootTable()))
        rows.push_back("| `" + pair.SortKey + "` | " + SlotCell(pair.Method.Slots) + " | " +
                       SlotCell(pair.Method.LaterSlots) + " |");
    // The paste text is made from the same rows that are compared, so a doc that takes it over
    // unchanged matches.
    std::string table = std::string(kSlotsDocHeader) + "\n|---|---|---|\n";
    for (const auto& row : rows)
        table += row + "\n";

    EXPECT_EQ(FirstDifference(*doc, rows), "")
        << RUVADI_BOOT_DOC << " lists other slots than the rows of app/BootTable.cpp declare; paste this table in "
        << "its place:\n"
        << table;
}

} // namespace
} // namespace Ruvadi::App
