// Seeded round trips over every message of the player-state records and the game calls: the parse of the
// encoding equals the original, the encoding is as long as the computed size, and re-encoding is byte-stable.

#include "protocol/gamerpc/AchievementsRpc.msg.h"
#include "protocol/gamerpc/AllowanceRpc.msg.h"
#include "protocol/gamerpc/AltRealityRpc.msg.h"
#include "protocol/gamerpc/AwayMissionsRpc.msg.h"
#include "protocol/gamerpc/BeaconRpc.msg.h"
#include "protocol/gamerpc/BlueprintRpc.msg.h"
#include "protocol/gamerpc/BriefcaseRpc.msg.h"
#include "protocol/gamerpc/CampaignRpc.msg.h"
#include "protocol/gamerpc/CharacterRpc.msg.h"
#include "protocol/gamerpc/CinematicRpc.msg.h"
#include "protocol/gamerpc/CombatAbilitiesRpc.msg.h"
#include "protocol/gamerpc/CombatEquipablesRpc.msg.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/gamerpc/DailyMissionsRpc.msg.h"
#include "protocol/gamerpc/DevRpcErrorMessage.msg.h"
#include "protocol/gamerpc/FriendsRpc.msg.h"
#include "protocol/gamerpc/HeroicChoiceRpc.msg.h"
#include "protocol/gamerpc/InboxRpc.msg.h"
#include "protocol/gamerpc/IncidentSystemRpc.msg.h"
#include "protocol/gamerpc/LandingScreenRpc.msg.h"
#include "protocol/gamerpc/LeaderboardAddScoreRpc.msg.h"
#include "protocol/gamerpc/LeaderboardGetRankingsRpc.msg.h"
#include "protocol/gamerpc/LeaderboardPushScoreRpc.msg.h"
#include "protocol/gamerpc/LeaderboardScore.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/gamerpc/LocalNotificationRpc.msg.h"
#include "protocol/gamerpc/LogsRpc.msg.h"
#include "protocol/gamerpc/MapRpc.msg.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/gamerpc/PasscodeRpc.msg.h"
#include "protocol/gamerpc/PlayerAvatarRpc.msg.h"
#include "protocol/gamerpc/PlayerExperienceQueueRpc.msg.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/gamerpc/PlayerSettingsRpc.msg.h"
#include "protocol/gamerpc/PlayerSocialRpc.msg.h"
#include "protocol/gamerpc/PoiEncounterRpc.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gamerpc/PouRpc.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gamerpc/RedisIntegrationTest.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gamerpc/RiftRescueRpc.msg.h"
#include "protocol/gamerpc/StoreRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/gamerpc/TrainingRpc.msg.h"
#include "protocol/gamerpc/TutorialRpc.msg.h"
#include "protocol/gamerpc/VaultRpc.msg.h"
#include "protocol/inventory/AllowanceTracker.msg.h"
#include "protocol/inventory/AwayMissionStatus.msg.h"
#include "protocol/inventory/CharacterManagerSettings.msg.h"
#include "protocol/inventory/CharacterUpgrades.msg.h"
#include "protocol/inventory/CompletedCinematic.msg.h"
#include "protocol/inventory/CompletedCrimeScene.msg.h"
#include "protocol/inventory/CompletedSpawn.msg.h"
#include "protocol/inventory/CompletedTutorial.msg.h"
#include "protocol/inventory/DailyMissionSlotStatus.msg.h"
#include "protocol/inventory/DebugState.msg.h"
#include "protocol/inventory/MapEntities.msg.h"
#include "protocol/inventory/PlayerAchievementStatus.msg.h"
#include "protocol/inventory/PlayerAltReality.msg.h"
#include "protocol/inventory/PlayerAvatarCollectable.msg.h"
#include "protocol/inventory/PlayerCampaign.msg.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "protocol/inventory/PlayerCharactersLoadout.msg.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/inventory/PlayerEquipables.msg.h"
#include "protocol/inventory/PlayerLocalNotificationHistory.msg.h"
#include "protocol/inventory/PlayerProgressive.msg.h"
#include "protocol/inventory/PlayerSettings.msg.h"
#include "protocol/inventory/PlayerStat.msg.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Ruvadi::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Number of seeds for the default-options run; the dense run takes a quarter of it, 48 / 4 = 12.
// The division is on integers, so a value below 4 would hand the dense run zero seeds, and a value
// that is not a multiple of 4 is rounded down. Raising it lengthens both suites, as both pass
// through the same type list.
constexpr std::uint64_t kSeeds = 48;

// Every message type once, for both tables.
std::vector<RoundTripRow> Rows(std::uint64_t seeds, const Ruvadi::Protocol::RandomOptions& options)
{
    // The type list is fixed at compile time, so a message that is not named here gets no row and
    // no test fails to point that out. Adding one takes its generated header above and an entry
    // here, which covers both suites at once. Messages nested under Types are named on their own,
    // next to their parents, so that they are also tested as top-level messages. The Inventory::
    // and Rpc:: prefixes resolve because the code sits inside Ruvadi::Protos. Callers pass
    // temporaries for options, so a row that needs them after this call has to hold its own copy.
    return RoundTripRows<
        Inventory::AllowanceTracker, Inventory::AllowanceTimeTracker, Inventory::AllowanceDistanceTracker,
        Inventory::AwayMissionStatusProto, Inventory::CharacterManagerSettingsProto,
        Inventory::UpgradeCraftingAvailability, Inventory::UpgradeSlot, Inventory::LocalUpgradeLastSpawned,
        Inventory::CompletedCinematic, Inventory::CompletedCrimeEncounterProto, Inventory::CompletedSpawnsProto,
        Inventory::CompletedTutorialProto, Inventory::DailyMissionSlotStatusProto,
        Inventory::DailyMissionSlotStatusProto::Types::AwayMissionData,
        Inventory::DailyMissionSlotStatusProto::Types::QuestDailyData,
        Inventory::DailyMissionSlotStatusProto::Types::AllMissionCompleteMissionData, Inventory::DebugStateProto,
        Inventory::LocalMapEntity, Inventory::UpgradesMetadata, Inventory::PlayerAchievementStatus,
        Inventory::PlayerAltReality, Inventory::PlayerAvatarCollectableProto, Inventory::PlayerCampaignProgress,
        Inventory::DifficultyProgress, Inventory::ChapterProgress, Inventory::MissionProgress, Inventory::TaskProgress,
        Inventory::PlayerCharacter, Inventory::AvailabilityStatus, Inventory::TrainingStatus, Inventory::NodeStatus,
        Inventory::PlayerCharactersLoadout, Inventory::PlayerEntitlement, Inventory::PlayerEquipableProto,
        Inventory::PlayerEquipableLoadout, Inventory::PlayerLocalNotificationHistoryProto, Inventory::PlayerProgressive,
        Inventory::PlayerSettings, Inventory::PlayerStat, Inventory::PlayerStoreSlots, Inventory::PlayerSlotLocation,
        Inventory::PlayerStoreSlot, Rpc::GetAchievementsRequestProto, Rpc::GetAchievementsResponseProto,
        Rpc::GetAchievementsResponseProto::Types::WireAchievementStatusProto,
        Rpc::ClaimAchievementMilestoneRequestProto, Rpc::ClaimAchievementMilestoneResponseProto,
        Rpc::UpdateAllAllowanceTrackersRequestProto, Rpc::UpdateAllAllowanceTrackersResponseProto,
        Rpc::UpdateAllowanceTrackerByIdRequestProto, Rpc::UpdateAllowanceTrackerByIdResponseProto,
        Rpc::CollectAllAllowancesRequestProto, Rpc::CollectAllAllowancesResponseProto,
        Rpc::CollectAllowanceByIdRequestProto, Rpc::CollectAllowanceByIdResponseProto, Rpc::SwitchRealityRequestProto,
        Rpc::SwitchRealityResponseProto, Rpc::DevSwitchRealityRequestProto, Rpc::DevSwitchRealityResponseProto,
        Rpc::ResolveAwayMissionRequestProto, Rpc::ResolveAwayMissionResponseProto, Rpc::StartAwayMissionRequestProto,
        Rpc::StartAwayMissionResponseProto, Rpc::TriggerBeaconRequestProto, Rpc::TriggerBeaconResponseProto,
        Rpc::CraftBlueprintRequestProto, Rpc::CraftBlueprintResponseProto, Rpc::OpenBriefcaseRequestProto,
        Rpc::OpenBriefcaseResponseProto, Rpc::CompleteCampaignMissionNodeRequestProto,
        Rpc::CompleteCampaignMissionNodeResponseProto, Rpc::CompleteCampaignRewardNodeRequestProto,
        Rpc::CompleteCampaignRewardNodeResponseProto, Rpc::CompleteCampaignCinematicNodeRequestProto,
        Rpc::CompleteCampaignCinematicNodeResponseProto, Rpc::ActivateCampaignMissionNodeRequestProto,
        Rpc::ActivateCampaignMissionNodeResponseProto, Rpc::DevUnlockCampaignRequestProto,
        Rpc::DevUnlockCampaignResponseProto, Rpc::DevCompleteCampaignRequestProto,
        Rpc::DevCompleteCampaignResponseProto, Rpc::DevResetCampaignProgressRequestProto,
        Rpc::DevResetCampaignProgressResponseProto, Rpc::ResetCombatCharacterUsesRequestProto,
        Rpc::ResetCombatCharacterUsesResponseProto, Rpc::DevUnlockCharacterRequestProto,
        Rpc::DevUnlockCharacterResponseProto, Rpc::DevSetCharacterLevelRequestProto,
        Rpc::DevSetCharacterLevelResponseProto, Rpc::DevResetCharacterUsageRequestProto,
        Rpc::DevResetCharacterUsageResponseProto, Rpc::CineCompleteRequestProto, Rpc::CineCompleteResponseProto,
        Rpc::ResetCombatAbilityUsesRequestProto, Rpc::ResetCombatAbilityUsesResponseProto,
        Rpc::ResetCombatEquipableUsesRequestProto, Rpc::ResetCombatEquipableUsesResponseProto, Rpc::CombatInstanceProto,
        Rpc::StartCombatRequestProto, Rpc::StartCombatResponseProto, Rpc::CampaignData, Rpc::EncounterData,
        Rpc::ResolveCombatRequestProto, Rpc::ResolveCombatResponseProto, Rpc::AbilityUsedCombatRequestProto,
        Rpc::AbilityUsedCombatResponseProto, Rpc::DevFullyHealPlayerRequestProto, Rpc::DevFullyHealPlayerResponseProto,
        Rpc::ConsumableToSpend, Rpc::ConsumeContext, Rpc::ConsumeItemsRequestProto, Rpc::ConsumeItemsResponseProto,
        Rpc::UpdateDailyMissionSlotsRequestProto, Rpc::UpdateDailyMissionSlotsResponseProto,
        Rpc::ResolveDailyMissionRequestProto, Rpc::ResolveDailyMissionResponseProto,
        Rpc::RefreshDailyMissionSlotRequestProto, Rpc::RefreshDailyMissionSlotResponseProto,
        Rpc::StartDailyMissionRequestProto, Rpc::AwayMissionStartParamsProto, Rpc::StartDailyMissionResponseProto,
        Rpc::DevRpcErrorProto, Rpc::ValidateAcceptFriendInviteRequestProto,
        Rpc::ValidateAcceptFriendInviteResponseProto, Rpc::ResolveHeroicChoiceRequestProto,
        Rpc::ResolveHeroicChoiceResponseProto, Rpc::GetInboxRequestProto, Rpc::GetInboxResponseProto,
        Rpc::ConsumeInboxMessageRequestProto, Rpc::ConsumeInboxMessageResponseProto, Rpc::ResolveIncidentRequestProto,
        Rpc::ResolveIncidentResponseProto, Rpc::DevGenerateIncidentRequestProto, Rpc::DevGenerateIncidentResponseProto,
        Rpc::ResolveLandingScreenRequestProto, Rpc::ResolveLandingScreenResponseProto,
        Rpc::LeaderboardAddScoreRequestProto, Rpc::LeaderboardAddScoreResponseProto,
        Rpc::LeaderboardGetPlayerScoresRankingsRequestProto, Rpc::LeaderboardGetPlayerScoresRankingsResponseProto,
        Rpc::LeaderboardPushScoreRequestProto, Rpc::LeaderboardPushScoreResponseProto, Rpc::LeaderboardScoreProto,
        Rpc::UpdateAbilityLoadoutRequestProto, Rpc::UpdateAbilityLoadoutResponseProto,
        Rpc::UpdateEquipableLoadoutRequestProto, Rpc::UpdateEquipableLoadoutResponseProto,
        Rpc::UpdateCharacterLoadoutRequestProto, Rpc::UpdateCharacterLoadoutResponseProto,
        Rpc::UpdateLocalNotificationRequestProto, Rpc::LocalNotificationAppOpenedRequestProto,
        Rpc::LocalNotificationResponseProto, Rpc::DevSendLogsRequestProto,
        Rpc::DevSendLogsRequestProto::Types::DevSendLogsEntry, Rpc::DevSendLogsResponseProto,
        Rpc::DevUploadLogsRequestProto, Rpc::DevUploadLogsResponseProto, Rpc::DevGetSpawnsVisibilityRadiusRequestProto,
        Rpc::DevGetSpawnsVisibilityRadiusResponseProto, Rpc::GetLocalMapObjectsRequestProto,
        Rpc::GetLocalMapObjectsResponseProto, Rpc::ConsumeMessageRequestProto, Rpc::ConsumeMessageResponseProto,
        Rpc::DeleteMessageRequestProto, Rpc::DeleteMessageResponseProto, Rpc::ConsumeMessagesRequestProto,
        Rpc::ConsumeMessagesResponseProto, Rpc::PasscodeRewards, Rpc::RedeemGamePasscodeRequestProto,
        Rpc::RedeemGamePasscodeResponseProto, Rpc::UpdatePlayerAvatarRequestProto, Rpc::UpdatePlayerAvatarResponseProto,
        Rpc::UpdatePlayerAvatarPresetRequestProto, Rpc::UpdatePlayerAvatarPresetResponseProto,
        Rpc::SetPlayerAvatarPresetIndexRequestProto, Rpc::SetPlayerAvatarPresetIndexResponseProto,
        Rpc::SetAvatarAliasRequestProto, Rpc::SetAvatarAliasResponseProto, Rpc::DevUnlockAllCollectablesRequestProto,
        Rpc::DevUnlockAllCollectablesResponseProto, Rpc::ResolvePlayerExperienceQueueRequestProto,
        Rpc::ResolvePlayerExperienceQueueResponseProto, Rpc::GetOrCreatePlayerRequestProto,
        Rpc::GetOrCreatePlayerResponseProto, Rpc::DeletePlayerRequestProto, Rpc::DeletePlayerResponseProto,
        Rpc::SetCodenameRequestProto, Rpc::SetCodenameResponseProto, Rpc::GetStatsRequestProto,
        Rpc::GetStatsResponseProto, Rpc::UpdatePlayerLocationRequestProto, Rpc::UpdatePlayerLocationResponseProto,
        Rpc::DevChangeInventoryItemsRequestProto, Rpc::DevChangeInventoryItemsReplyProto,
        Rpc::DevSetEntitlementValueRequestProto, Rpc::DevSetEntitlementValueResponseProto,
        Rpc::DevIncrementPlayerStatsRequestProto, Rpc::DevIncrementPlayerStatsResponseProto, Rpc::TestAuthRequestProto,
        Rpc::TestAuthResponseProto, Rpc::PlayerSettingsRequestProto, Rpc::PlayerSettingsResponseProto,
        Rpc::UpdatePlayerSocialStatusRequestProto, Rpc::UpdatePlayerSocialStatusResponseProto,
        Rpc::PoiEncounterInteractionRequestProto, Rpc::PoiEncounterInteractionResponseProto,
        Rpc::PoiBasicInteractionRequestProto, Rpc::PoiBasicInteractionResponseProto,
        Rpc::SubscribedPoiObjectSASUpdateMessageProto, Rpc::DevGetPoiObjectRequestProto,
        Rpc::DevGetPoiObjectResponseProto, Rpc::DevGetPoiObjectSasUpdateMessageProto, Rpc::DevChangePoiRequestProto,
        Rpc::DevChangePoiResponseProto, Rpc::DevChangePoiSasUpdateMessageProto, Rpc::DebugPouData,
        Rpc::DevGetSurroundingPousRequestProto, Rpc::DevGetSurroundingPousResponseProto,
        Rpc::DevGetPousFromCategoryRequestProto, Rpc::DevGetPousFromCategoryResponseProto,
        Rpc::AddQuestGiverTaskRequestProto, Rpc::AddQuestGiverTaskResponseProto, Rpc::RemoveQuestGiverTaskRequestProto,
        Rpc::RemoveQuestGiverTaskResponseProto, Rpc::ClaimQuestGiverRewardRequestProto,
        Rpc::ClaimQuestGiverRewardResponseProto, Rpc::RedisIntegrationTestRequestProto,
        Rpc::RedisIntegrationTestResponseProto, Rpc::RewardBoxResultsProto, Rpc::PossibleRewardItemProto,
        Rpc::GetPossibleRewardsResultsProto, Rpc::GetPossibleRewardsRequestProto, Rpc::AwardedItemProto,
        Rpc::GetRewardResultsProto, Rpc::DevSpinBoxResponseProto, Rpc::DevSpinBoxRequestProto,
        Rpc::GetAllRewardBoxesRequestProto, Rpc::GetAllRewardBoxesResponseProto, Rpc::ResolveRiftRescueRequestProto,
        Rpc::ResolveRiftRescueResponseProto, Rpc::PlayerShotRequestProto, Rpc::PlayerShotResponseProto,
        Rpc::UpdatePlayerStoreSlotsRequestProto, Rpc::UpdatePlayerStoreSlotsResponseProto,
        Rpc::PurchaseStoreSlotRequestProto, Rpc::PurchaseStoreSlotResponseProto, Rpc::RejoinTeamUpRequestProto,
        Rpc::RejoinTeamUpResponseProto, Rpc::CreateTeamUpRequestProto, Rpc::CreateTeamUpResponseProto,
        Rpc::JoinTeamUpRequestProto, Rpc::LeaveTeamUpRequestProto, Rpc::DisbandTeamUpRequestProto,
        Rpc::AsyncTeamUpResponseProto, Rpc::JoinTeamUpBroadcastProto, Rpc::LeaveTeamUpBroadcastProto,
        Rpc::DisbandTeamUpBroadcastProto, Rpc::TeamMateUpdateBroadcastProto, Rpc::TeamMateLocationBroadcastProto,
        Rpc::CompleteTrainingTierRequestProto, Rpc::DevCompleteTrainingTierRequestProto,
        Rpc::DevCompleteTrainingTierResponseProto, Rpc::CompleteTrainingTierResponseProto,
        Rpc::DevUnlockAllAbilitiesRequestProto, Rpc::DevUnlockAllAbilitiesResponseProto,
        Rpc::CompleteTutorialRequestProto, Rpc::CompleteTutorialResultsProto, Rpc::DiscardVaultItemRequestProto,
        Rpc::DiscardVaultItemResponseProto, Rpc::PurchaseVaultExpansionRequestProto,
        Rpc::PurchaseVaultExpansionResponseProto>(seeds, options);
}

// Deep and dense messages: every field set, longer lists, more levels.
Ruvadi::Protocol::RandomOptions Dense()
{
    // Starts from the defaults of RandomOptions and changes three settings, so an option added to
    // that struct later keeps its default here until it is set explicitly.
    Ruvadi::Protocol::RandomOptions dense;
    // Depth matters for messages that contain other messages: an outer length prefix counts the
    // encoded inner ones, so a wrong inner size spreads to the levels around it. Deeper trees also
    // make lengths pass 127, where the prefix grows from one byte to two.
    dense.MaxDepth = 6;
    // List length and depth multiply. Six levels that each held a list of six messages would
    // already come to 6^6 = 46656 innermost elements, so raise either limit with care, since run
    // time and memory can grow much faster than the number itself.
    dense.MaxElements = 6;
    // At 100 percent no field is left to chance, so this setting puts tags and values of a whole
    // message side by side in one encoding. It does not exercise messages with fields missing,
    // which is why it adds to the run with default options and does not replace it.
    dense.FieldPercent = 100;
    return dense;
}

INSTANTIATE_TEST_SUITE_P(GameRecordsAndCalls, RoundTripTable, testing::ValuesIn(Rows(kSeeds, {})), RoundTripRowName);
// Second instantiation of the same suite over the same types, with other options and 12 seeds in
// place of 48. The prefix has to differ from the one above, because GoogleTest tells
// instantiations of a suite apart by it, and the parameter names repeat between the two runs. When
// a type fails here but passes above, nesting, long lists or the combination of all fields is the
// first place to look.
INSTANTIATE_TEST_SUITE_P(DeepAndDenseGameRecordsAndCalls, RoundTripTable, testing::ValuesIn(Rows(kSeeds / 4, Dense())),
                         RoundTripRowName);

} // namespace
} // namespace Ruvadi::Protos
