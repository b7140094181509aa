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
#include "protocol/runtime/RandomMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace Ruvadi::Protos
{
namespace
{

constexpr std::uint64_t kSeeds = 48;

struct RoundTripRow
{
    std::string Name;
    std::function<void(std::uint64_t seed, const Ruvadi::Protocol::RandomOptions& options)> Check;
};

std::ostream& operator<<(std::ostream& out, const RoundTripRow& row)
{
    return out << row.Name;
}

template <class T> RoundTripRow Row(const char* name)
{
    return RoundTripRow{name, [](std::uint64_t seed, const Ruvadi::Protocol::RandomOptions& options)
                        {
                            const T original = Ruvadi::Protocol::RandomMessage<T>(seed, options);
                            const std::string bytes = original.ToByteArray();
                            EXPECT_EQ(bytes.size(), original.CalculateSize());
                            const auto parsed = T::ParseFrom(bytes);
                            ASSERT_TRUE(parsed.HasValue()) << Ruvadi::Protocol::DescribeParseError(parsed.Error());
                            EXPECT_TRUE(*parsed == original);
                            EXPECT_EQ(parsed->ToByteArray(), bytes);
                        }};
}

const RoundTripRow kRows[] = {
    Row<Inventory::AllowanceTracker>("AllowanceTracker"),
    Row<Inventory::AllowanceTimeTracker>("AllowanceTimeTracker"),
    Row<Inventory::AllowanceDistanceTracker>("AllowanceDistanceTracker"),
    Row<Inventory::AwayMissionStatusProto>("AwayMissionStatusProto"),
    Row<Inventory::CharacterManagerSettingsProto>("CharacterManagerSettingsProto"),
    Row<Inventory::UpgradeCraftingAvailability>("UpgradeCraftingAvailability"),
    Row<Inventory::UpgradeSlot>("UpgradeSlot"),
    Row<Inventory::LocalUpgradeLastSpawned>("LocalUpgradeLastSpawned"),
    Row<Inventory::CompletedCinematic>("CompletedCinematic"),
    Row<Inventory::CompletedCrimeEncounterProto>("CompletedCrimeEncounterProto"),
    Row<Inventory::CompletedSpawnsProto>("CompletedSpawnsProto"),
    Row<Inventory::CompletedTutorialProto>("CompletedTutorialProto"),
    Row<Inventory::DailyMissionSlotStatusProto>("DailyMissionSlotStatusProto"),
    Row<Inventory::DailyMissionSlotStatusProto::Types::AwayMissionData>("DailyMissionSlotStatusProto.AwayMissionData"),
    Row<Inventory::DailyMissionSlotStatusProto::Types::QuestDailyData>("DailyMissionSlotStatusProto.QuestDailyData"),
    Row<Inventory::DailyMissionSlotStatusProto::Types::AllMissionCompleteMissionData>(
        "DailyMissionSlotStatusProto.AllMissionCompleteMissionData"),
    Row<Inventory::DebugStateProto>("DebugStateProto"),
    Row<Inventory::LocalMapEntity>("LocalMapEntity"),
    Row<Inventory::UpgradesMetadata>("UpgradesMetadata"),
    Row<Inventory::PlayerAchievementStatus>("PlayerAchievementStatus"),
    Row<Inventory::PlayerAltReality>("PlayerAltReality"),
    Row<Inventory::PlayerAvatarCollectableProto>("PlayerAvatarCollectableProto"),
    Row<Inventory::PlayerCampaignProgress>("PlayerCampaignProgress"),
    Row<Inventory::DifficultyProgress>("DifficultyProgress"),
    Row<Inventory::ChapterProgress>("ChapterProgress"),
    Row<Inventory::MissionProgress>("MissionProgress"),
    Row<Inventory::TaskProgress>("TaskProgress"),
    Row<Inventory::PlayerCharacter>("PlayerCharacter"),
    Row<Inventory::AvailabilityStatus>("AvailabilityStatus"),
    Row<Inventory::TrainingStatus>("TrainingStatus"),
    Row<Inventory::NodeStatus>("NodeStatus"),
    Row<Inventory::PlayerCharactersLoadout>("PlayerCharactersLoadout"),
    Row<Inventory::PlayerEntitlement>("PlayerEntitlement"),
    Row<Inventory::PlayerEquipableProto>("PlayerEquipableProto"),
    Row<Inventory::PlayerEquipableLoadout>("PlayerEquipableLoadout"),
    Row<Inventory::PlayerLocalNotificationHistoryProto>("PlayerLocalNotificationHistoryProto"),
    Row<Inventory::PlayerProgressive>("PlayerProgressive"),
    Row<Inventory::PlayerSettings>("PlayerSettings"),
    Row<Inventory::PlayerStat>("PlayerStat"),
    Row<Inventory::PlayerStoreSlots>("PlayerStoreSlots"),
    Row<Inventory::PlayerSlotLocation>("PlayerSlotLocation"),
    Row<Inventory::PlayerStoreSlot>("PlayerStoreSlot"),
    Row<Rpc::GetAchievementsRequestProto>("GetAchievementsRequestProto"),
    Row<Rpc::GetAchievementsResponseProto>("GetAchievementsResponseProto"),
    Row<Rpc::GetAchievementsResponseProto::Types::WireAchievementStatusProto>(
        "GetAchievementsResponseProto.WireAchievementStatusProto"),
    Row<Rpc::ClaimAchievementMilestoneRequestProto>("ClaimAchievementMilestoneRequestProto"),
    Row<Rpc::ClaimAchievementMilestoneResponseProto>("ClaimAchievementMilestoneResponseProto"),
    Row<Rpc::UpdateAllAllowanceTrackersRequestProto>("UpdateAllAllowanceTrackersRequestProto"),
    Row<Rpc::UpdateAllAllowanceTrackersResponseProto>("UpdateAllAllowanceTrackersResponseProto"),
    Row<Rpc::UpdateAllowanceTrackerByIdRequestProto>("UpdateAllowanceTrackerByIdRequestProto"),
    Row<Rpc::UpdateAllowanceTrackerByIdResponseProto>("UpdateAllowanceTrackerByIdResponseProto"),
    Row<Rpc::CollectAllAllowancesRequestProto>("CollectAllAllowancesRequestProto"),
    Row<Rpc::CollectAllAllowancesResponseProto>("CollectAllAllowancesResponseProto"),
    Row<Rpc::CollectAllowanceByIdRequestProto>("CollectAllowanceByIdRequestProto"),
    Row<Rpc::CollectAllowanceByIdResponseProto>("CollectAllowanceByIdResponseProto"),
    Row<Rpc::SwitchRealityRequestProto>("SwitchRealityRequestProto"),
    Row<Rpc::SwitchRealityResponseProto>("SwitchRealityResponseProto"),
    Row<Rpc::DevSwitchRealityRequestProto>("DevSwitchRealityRequestProto"),
    Row<Rpc::DevSwitchRealityResponseProto>("DevSwitchRealityResponseProto"),
    Row<Rpc::ResolveAwayMissionRequestProto>("ResolveAwayMissionRequestProto"),
    Row<Rpc::ResolveAwayMissionResponseProto>("ResolveAwayMissionResponseProto"),
    Row<Rpc::StartAwayMissionRequestProto>("StartAwayMissionRequestProto"),
    Row<Rpc::StartAwayMissionResponseProto>("StartAwayMissionResponseProto"),
    Row<Rpc::TriggerBeaconRequestProto>("TriggerBeaconRequestProto"),
    Row<Rpc::TriggerBeaconResponseProto>("TriggerBeaconResponseProto"),
    Row<Rpc::CraftBlueprintRequestProto>("CraftBlueprintRequestProto"),
    Row<Rpc::CraftBlueprintResponseProto>("CraftBlueprintResponseProto"),
    Row<Rpc::OpenBriefcaseRequestProto>("OpenBriefcaseRequestProto"),
    Row<Rpc::OpenBriefcaseResponseProto>("OpenBriefcaseResponseProto"),
    Row<Rpc::CompleteCampaignMissionNodeRequestProto>("CompleteCampaignMissionNodeRequestProto"),
    Row<Rpc::CompleteCampaignMissionNodeResponseProto>("CompleteCampaignMissionNodeResponseProto"),
    Row<Rpc::CompleteCampaignRewardNodeRequestProto>("CompleteCampaignRewardNodeRequestProto"),
    Row<Rpc::CompleteCampaignRewardNodeResponseProto>("CompleteCampaignRewardNodeResponseProto"),
    Row<Rpc::CompleteCampaignCinematicNodeRequestProto>("CompleteCampaignCinematicNodeRequestProto"),
    Row<Rpc::CompleteCampaignCinematicNodeResponseProto>("CompleteCampaignCinematicNodeResponseProto"),
    Row<Rpc::ActivateCampaignMissionNodeRequestProto>("ActivateCampaignMissionNodeRequestProto"),
    Row<Rpc::ActivateCampaignMissionNodeResponseProto>("ActivateCampaignMissionNodeResponseProto"),
    Row<Rpc::DevUnlockCampaignRequestProto>("DevUnlockCampaignRequestProto"),
    Row<Rpc::DevUnlockCampaignResponseProto>("DevUnlockCampaignResponseProto"),
    Row<Rpc::DevCompleteCampaignRequestProto>("DevCompleteCampaignRequestProto"),
    Row<Rpc::DevCompleteCampaignResponseProto>("DevCompleteCampaignResponseProto"),
    Row<Rpc::DevResetCampaignProgressRequestProto>("DevResetCampaignProgressRequestProto"),
    Row<Rpc::DevResetCampaignProgressResponseProto>("DevResetCampaignProgressResponseProto"),
    Row<Rpc::ResetCombatCharacterUsesRequestProto>("ResetCombatCharacterUsesRequestProto"),
    Row<Rpc::ResetCombatCharacterUsesResponseProto>("ResetCombatCharacterUsesResponseProto"),
    Row<Rpc::DevUnlockCharacterRequestProto>("DevUnlockCharacterRequestProto"),
    Row<Rpc::DevUnlockCharacterResponseProto>("DevUnlockCharacterResponseProto"),
    Row<Rpc::DevSetCharacterLevelRequestProto>("DevSetCharacterLevelRequestProto"),
    Row<Rpc::DevSetCharacterLevelResponseProto>("DevSetCharacterLevelResponseProto"),
    Row<Rpc::DevResetCharacterUsageRequestProto>("DevResetCharacterUsageRequestProto"),
    Row<Rpc::DevResetCharacterUsageResponseProto>("DevResetCharacterUsageResponseProto"),
    Row<Rpc::CineCompleteRequestProto>("CineCompleteRequestProto"),
    Row<Rpc::CineCompleteResponseProto>("CineCompleteResponseProto"),
    Row<Rpc::ResetCombatAbilityUsesRequestProto>("ResetCombatAbilityUsesRequestProto"),
    Row<Rpc::ResetCombatAbilityUsesResponseProto>("ResetCombatAbilityUsesResponseProto"),
    Row<Rpc::ResetCombatEquipableUsesRequestProto>("ResetCombatEquipableUsesRequestProto"),
    Row<Rpc::ResetCombatEquipableUsesResponseProto>("ResetCombatEquipableUsesResponseProto"),
    Row<Rpc::CombatInstanceProto>("CombatInstanceProto"),
    Row<Rpc::StartCombatRequestProto>("StartCombatRequestProto"),
    Row<Rpc::StartCombatResponseProto>("StartCombatResponseProto"),
    Row<Rpc::CampaignData>("CampaignData"),
    Row<Rpc::EncounterData>("EncounterData"),
    Row<Rpc::ResolveCombatRequestProto>("ResolveCombatRequestProto"),
    Row<Rpc::ResolveCombatResponseProto>("ResolveCombatResponseProto"),
    Row<Rpc::AbilityUsedCombatRequestProto>("AbilityUsedCombatRequestProto"),
    Row<Rpc::AbilityUsedCombatResponseProto>("AbilityUsedCombatResponseProto"),
    Row<Rpc::DevFullyHealPlayerRequestProto>("DevFullyHealPlayerRequestProto"),
    Row<Rpc::DevFullyHealPlayerResponseProto>("DevFullyHealPlayerResponseProto"),
    Row<Rpc::ConsumableToSpend>("ConsumableToSpend"),
    Row<Rpc::ConsumeContext>("ConsumeContext"),
    Row<Rpc::ConsumeItemsRequestProto>("ConsumeItemsRequestProto"),
    Row<Rpc::ConsumeItemsResponseProto>("ConsumeItemsResponseProto"),
    Row<Rpc::UpdateDailyMissionSlotsRequestProto>("UpdateDailyMissionSlotsRequestProto"),
    Row<Rpc::UpdateDailyMissionSlotsResponseProto>("UpdateDailyMissionSlotsResponseProto"),
    Row<Rpc::ResolveDailyMissionRequestProto>("ResolveDailyMissionRequestProto"),
    Row<Rpc::ResolveDailyMissionResponseProto>("ResolveDailyMissionResponseProto"),
    Row<Rpc::RefreshDailyMissionSlotRequestProto>("RefreshDailyMissionSlotRequestProto"),
    Row<Rpc::RefreshDailyMissionSlotResponseProto>("RefreshDailyMissionSlotResponseProto"),
    Row<Rpc::StartDailyMissionRequestProto>("StartDailyMissionRequestProto"),
    Row<Rpc::AwayMissionStartParamsProto>("AwayMissionStartParamsProto"),
    Row<Rpc::StartDailyMissionResponseProto>("StartDailyMissionResponseProto"),
    Row<Rpc::DevRpcErrorProto>("DevRpcErrorProto"),
    Row<Rpc::ValidateAcceptFriendInviteRequestProto>("ValidateAcceptFriendInviteRequestProto"),
    Row<Rpc::ValidateAcceptFriendInviteResponseProto>("ValidateAcceptFriendInviteResponseProto"),
    Row<Rpc::ResolveHeroicChoiceRequestProto>("ResolveHeroicChoiceRequestProto"),
    Row<Rpc::ResolveHeroicChoiceResponseProto>("ResolveHeroicChoiceResponseProto"),
    Row<Rpc::GetInboxRequestProto>("GetInboxRequestProto"),
    Row<Rpc::GetInboxResponseProto>("GetInboxResponseProto"),
    Row<Rpc::ConsumeInboxMessageRequestProto>("ConsumeInboxMessageRequestProto"),
    Row<Rpc::ConsumeInboxMessageResponseProto>("ConsumeInboxMessageResponseProto"),
    Row<Rpc::ResolveIncidentRequestProto>("ResolveIncidentRequestProto"),
    Row<Rpc::ResolveIncidentResponseProto>("ResolveIncidentResponseProto"),
    Row<Rpc::DevGenerateIncidentRequestProto>("DevGenerateIncidentRequestProto"),
    Row<Rpc::DevGenerateIncidentResponseProto>("DevGenerateIncidentResponseProto"),
    Row<Rpc::ResolveLandingScreenRequestProto>("ResolveLandingScreenRequestProto"),
    Row<Rpc::ResolveLandingScreenResponseProto>("ResolveLandingScreenResponseProto"),
    Row<Rpc::LeaderboardAddScoreRequestProto>("LeaderboardAddScoreRequestProto"),
    Row<Rpc::LeaderboardAddScoreResponseProto>("LeaderboardAddScoreResponseProto"),
    Row<Rpc::LeaderboardGetPlayerScoresRankingsRequestProto>("LeaderboardGetPlayerScoresRankingsRequestProto"),
    Row<Rpc::LeaderboardGetPlayerScoresRankingsResponseProto>("LeaderboardGetPlayerScoresRankingsResponseProto"),
    Row<Rpc::LeaderboardPushScoreRequestProto>("LeaderboardPushScoreRequestProto"),
    Row<Rpc::LeaderboardPushScoreResponseProto>("LeaderboardPushScoreResponseProto"),
    Row<Rpc::LeaderboardScoreProto>("LeaderboardScoreProto"),
    Row<Rpc::UpdateAbilityLoadoutRequestProto>("UpdateAbilityLoadoutRequestProto"),
    Row<Rpc::UpdateAbilityLoadoutResponseProto>("UpdateAbilityLoadoutResponseProto"),
    Row<Rpc::UpdateEquipableLoadoutRequestProto>("UpdateEquipableLoadoutRequestProto"),
    Row<Rpc::UpdateEquipableLoadoutResponseProto>("UpdateEquipableLoadoutResponseProto"),
    Row<Rpc::UpdateCharacterLoadoutRequestProto>("UpdateCharacterLoadoutRequestProto"),
    Row<Rpc::UpdateCharacterLoadoutResponseProto>("UpdateCharacterLoadoutResponseProto"),
    Row<Rpc::UpdateLocalNotificationRequestProto>("UpdateLocalNotificationRequestProto"),
    Row<Rpc::LocalNotificationAppOpenedRequestProto>("LocalNotificationAppOpenedRequestProto"),
    Row<Rpc::LocalNotificationResponseProto>("LocalNotificationResponseProto"),
    Row<Rpc::DevSendLogsRequestProto>("DevSendLogsRequestProto"),
    Row<Rpc::DevSendLogsRequestProto::Types::DevSendLogsEntry>("DevSendLogsRequestProto.DevSendLogsEntry"),
    Row<Rpc::DevSendLogsResponseProto>("DevSendLogsResponseProto"),
    Row<Rpc::DevUploadLogsRequestProto>("DevUploadLogsRequestProto"),
    Row<Rpc::DevUploadLogsResponseProto>("DevUploadLogsResponseProto"),
    Row<Rpc::DevGetSpawnsVisibilityRadiusRequestProto>("DevGetSpawnsVisibilityRadiusRequestProto"),
    Row<Rpc::DevGetSpawnsVisibilityRadiusResponseProto>("DevGetSpawnsVisibilityRadiusResponseProto"),
    Row<Rpc::GetLocalMapObjectsRequestProto>("GetLocalMapObjectsRequestProto"),
    Row<Rpc::GetLocalMapObjectsResponseProto>("GetLocalMapObjectsResponseProto"),
    Row<Rpc::ConsumeMessageRequestProto>("ConsumeMessageRequestProto"),
    Row<Rpc::ConsumeMessageResponseProto>("ConsumeMessageResponseProto"),
    Row<Rpc::DeleteMessageRequestProto>("DeleteMessageRequestProto"),
    Row<Rpc::DeleteMessageResponseProto>("DeleteMessageResponseProto"),
    Row<Rpc::ConsumeMessagesRequestProto>("ConsumeMessagesRequestProto"),
    Row<Rpc::ConsumeMessagesResponseProto>("ConsumeMessagesResponseProto"),
    Row<Rpc::PasscodeRewards>("PasscodeRewards"),
    Row<Rpc::RedeemGamePasscodeRequestProto>("RedeemGamePasscodeRequestProto"),
    Row<Rpc::RedeemGamePasscodeResponseProto>("RedeemGamePasscodeResponseProto"),
    Row<Rpc::UpdatePlayerAvatarRequestProto>("UpdatePlayerAvatarRequestProto"),
    Row<Rpc::UpdatePlayerAvatarResponseProto>("UpdatePlayerAvatarResponseProto"),
    Row<Rpc::UpdatePlayerAvatarPresetRequestProto>("UpdatePlayerAvatarPresetRequestProto"),
    Row<Rpc::UpdatePlayerAvatarPresetResponseProto>("UpdatePlayerAvatarPresetResponseProto"),
    Row<Rpc::SetPlayerAvatarPresetIndexRequestProto>("SetPlayerAvatarPresetIndexRequestProto"),
    Row<Rpc::SetPlayerAvatarPresetIndexResponseProto>("SetPlayerAvatarPresetIndexResponseProto"),
    Row<Rpc::SetAvatarAliasRequestProto>("SetAvatarAliasRequestProto"),
    Row<Rpc::SetAvatarAliasResponseProto>("SetAvatarAliasResponseProto"),
    Row<Rpc::DevUnlockAllCollectablesRequestProto>("DevUnlockAllCollectablesRequestProto"),
    Row<Rpc::DevUnlockAllCollectablesResponseProto>("DevUnlockAllCollectablesResponseProto"),
    Row<Rpc::ResolvePlayerExperienceQueueRequestProto>("ResolvePlayerExperienceQueueRequestProto"),
    Row<Rpc::ResolvePlayerExperienceQueueResponseProto>("ResolvePlayerExperienceQueueResponseProto"),
    Row<Rpc::GetOrCreatePlayerRequestProto>("GetOrCreatePlayerRequestProto"),
    Row<Rpc::GetOrCreatePlayerResponseProto>("GetOrCreatePlayerResponseProto"),
    Row<Rpc::DeletePlayerRequestProto>("DeletePlayerRequestProto"),
    Row<Rpc::DeletePlayerResponseProto>("DeletePlayerResponseProto"),
    Row<Rpc::SetCodenameRequestProto>("SetCodenameRequestProto"),
    Row<Rpc::SetCodenameResponseProto>("SetCodenameResponseProto"),
    Row<Rpc::GetStatsRequestProto>("GetStatsRequestProto"),
    Row<Rpc::GetStatsResponseProto>("GetStatsResponseProto"),
    Row<Rpc::UpdatePlayerLocationRequestProto>("UpdatePlayerLocationRequestProto"),
    Row<Rpc::UpdatePlayerLocationResponseProto>("UpdatePlayerLocationResponseProto"),
    Row<Rpc::DevChangeInventoryItemsRequestProto>("DevChangeInventoryItemsRequestProto"),
    Row<Rpc::DevChangeInventoryItemsReplyProto>("DevChangeInventoryItemsReplyProto"),
    Row<Rpc::DevSetEntitlementValueRequestProto>("DevSetEntitlementValueRequestProto"),
    Row<Rpc::DevSetEntitlementValueResponseProto>("DevSetEntitlementValueResponseProto"),
    Row<Rpc::DevIncrementPlayerStatsRequestProto>("DevIncrementPlayerStatsRequestProto"),
    Row<Rpc::DevIncrementPlayerStatsResponseProto>("DevIncrementPlayerStatsResponseProto"),
    Row<Rpc::TestAuthRequestProto>("TestAuthRequestProto"),
    Row<Rpc::TestAuthResponseProto>("TestAuthResponseProto"),
    Row<Rpc::PlayerSettingsRequestProto>("PlayerSettingsRequestProto"),
    Row<Rpc::PlayerSettingsResponseProto>("PlayerSettingsResponseProto"),
    Row<Rpc::UpdatePlayerSocialStatusRequestProto>("UpdatePlayerSocialStatusRequestProto"),
    Row<Rpc::UpdatePlayerSocialStatusResponseProto>("UpdatePlayerSocialStatusResponseProto"),
    Row<Rpc::PoiEncounterInteractionRequestProto>("PoiEncounterInteractionRequestProto"),
    Row<Rpc::PoiEncounterInteractionResponseProto>("PoiEncounterInteractionResponseProto"),
    Row<Rpc::PoiBasicInteractionRequestProto>("PoiBasicInteractionRequestProto"),
    Row<Rpc::PoiBasicInteractionResponseProto>("PoiBasicInteractionResponseProto"),
    Row<Rpc::SubscribedPoiObjectSASUpdateMessageProto>("SubscribedPoiObjectSASUpdateMessageProto"),
    Row<Rpc::DevGetPoiObjectRequestProto>("DevGetPoiObjectRequestProto"),
    Row<Rpc::DevGetPoiObjectResponseProto>("DevGetPoiObjectResponseProto"),
    Row<Rpc::DevGetPoiObjectSasUpdateMessageProto>("DevGetPoiObjectSasUpdateMessageProto"),
    Row<Rpc::DevChangePoiRequestProto>("DevChangePoiRequestProto"),
    Row<Rpc::DevChangePoiResponseProto>("DevChangePoiResponseProto"),
    Row<Rpc::DevChangePoiSasUpdateMessageProto>("DevChangePoiSasUpdateMessageProto"),
    Row<Rpc::DebugPouData>("DebugPouData"),
    Row<Rpc::DevGetSurroundingPousRequestProto>("DevGetSurroundingPousRequestProto"),
    Row<Rpc::DevGetSurroundingPousResponseProto>("DevGetSurroundingPousResponseProto"),
    Row<Rpc::DevGetPousFromCategoryRequestProto>("DevGetPousFromCategoryRequestProto"),
    Row<Rpc::DevGetPousFromCategoryResponseProto>("DevGetPousFromCategoryResponseProto"),
    Row<Rpc::AddQuestGiverTaskRequestProto>("AddQuestGiverTaskRequestProto"),
    Row<Rpc::AddQuestGiverTaskResponseProto>("AddQuestGiverTaskResponseProto"),
    Row<Rpc::RemoveQuestGiverTaskRequestProto>("RemoveQuestGiverTaskRequestProto"),
    Row<Rpc::RemoveQuestGiverTaskResponseProto>("RemoveQuestGiverTaskResponseProto"),
    Row<Rpc::ClaimQuestGiverRewardRequestProto>("ClaimQuestGiverRewardRequestProto"),
    Row<Rpc::ClaimQuestGiverRewardResponseProto>("ClaimQuestGiverRewardResponseProto"),
    Row<Rpc::RedisIntegrationTestRequestProto>("RedisIntegrationTestRequestProto"),
    Row<Rpc::RedisIntegrationTestResponseProto>("RedisIntegrationTestResponseProto"),
    Row<Rpc::RewardBoxResultsProto>("RewardBoxResultsProto"),
    Row<Rpc::PossibleRewardItemProto>("PossibleRewardItemProto"),
    Row<Rpc::GetPossibleRewardsResultsProto>("GetPossibleRewardsResultsProto"),
    Row<Rpc::GetPossibleRewardsRequestProto>("GetPossibleRewardsRequestProto"),
    Row<Rpc::AwardedItemProto>("AwardedItemProto"),
    Row<Rpc::GetRewardResultsProto>("GetRewardResultsProto"),
    Row<Rpc::DevSpinBoxResponseProto>("DevSpinBoxResponseProto"),
    Row<Rpc::DevSpinBoxRequestProto>("DevSpinBoxRequestProto"),
    Row<Rpc::GetAllRewardBoxesRequestProto>("GetAllRewardBoxesRequestProto"),
    Row<Rpc::GetAllRewardBoxesResponseProto>("GetAllRewardBoxesResponseProto"),
    Row<Rpc::ResolveRiftRescueRequestProto>("ResolveRiftRescueRequestProto"),
    Row<Rpc::ResolveRiftRescueResponseProto>("ResolveRiftRescueResponseProto"),
    Row<Rpc::PlayerShotRequestProto>("PlayerShotRequestProto"),
    Row<Rpc::PlayerShotResponseProto>("PlayerShotResponseProto"),
    Row<Rpc::UpdatePlayerStoreSlotsRequestProto>("UpdatePlayerStoreSlotsRequestProto"),
    Row<Rpc::UpdatePlayerStoreSlotsResponseProto>("UpdatePlayerStoreSlotsResponseProto"),
    Row<Rpc::PurchaseStoreSlotRequestProto>("PurchaseStoreSlotRequestProto"),
    Row<Rpc::PurchaseStoreSlotResponseProto>("PurchaseStoreSlotResponseProto"),
    Row<Rpc::RejoinTeamUpRequestProto>("RejoinTeamUpRequestProto"),
    Row<Rpc::RejoinTeamUpResponseProto>("RejoinTeamUpResponseProto"),
    Row<Rpc::CreateTeamUpRequestProto>("CreateTeamUpRequestProto"),
    Row<Rpc::CreateTeamUpResponseProto>("CreateTeamUpResponseProto"),
    Row<Rpc::JoinTeamUpRequestProto>("JoinTeamUpRequestProto"),
    Row<Rpc::LeaveTeamUpRequestProto>("LeaveTeamUpRequestProto"),
    Row<Rpc::DisbandTeamUpRequestProto>("DisbandTeamUpRequestProto"),
    Row<Rpc::AsyncTeamUpResponseProto>("AsyncTeamUpResponseProto"),
    Row<Rpc::JoinTeamUpBroadcastProto>("JoinTeamUpBroadcastProto"),
    Row<Rpc::LeaveTeamUpBroadcastProto>("LeaveTeamUpBroadcastProto"),
    Row<Rpc::DisbandTeamUpBroadcastProto>("DisbandTeamUpBroadcastProto"),
    Row<Rpc::TeamMateUpdateBroadcastProto>("TeamMateUpdateBroadcastProto"),
    Row<Rpc::TeamMateLocationBroadcastProto>("TeamMateLocationBroadcastProto"),
    Row<Rpc::CompleteTrainingTierRequestProto>("CompleteTrainingTierRequestProto"),
    Row<Rpc::DevCompleteTrainingTierRequestProto>("DevCompleteTrainingTierRequestProto"),
    Row<Rpc::DevCompleteTrainingTierResponseProto>("DevCompleteTrainingTierResponseProto"),
    Row<Rpc::CompleteTrainingTierResponseProto>("CompleteTrainingTierResponseProto"),
    Row<Rpc::DevUnlockAllAbilitiesRequestProto>("DevUnlockAllAbilitiesRequestProto"),
    Row<Rpc::DevUnlockAllAbilitiesResponseProto>("DevUnlockAllAbilitiesResponseProto"),
    Row<Rpc::CompleteTutorialRequestProto>("CompleteTutorialRequestProto"),
    Row<Rpc::CompleteTutorialResultsProto>("CompleteTutorialResultsProto"),
    Row<Rpc::DiscardVaultItemRequestProto>("DiscardVaultItemRequestProto"),
    Row<Rpc::DiscardVaultItemResponseProto>("DiscardVaultItemResponseProto"),
    Row<Rpc::PurchaseVaultExpansionRequestProto>("PurchaseVaultExpansionRequestProto"),
    Row<Rpc::PurchaseVaultExpansionResponseProto>("PurchaseVaultExpansionResponseProto"),
};

class SeededRoundTrip : public testing::TestWithParam<RoundTripRow>
{
};

TEST_P(SeededRoundTrip, ParseOfSerialiseEqualsTheOriginal)
{
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed)
    {
        SCOPED_TRACE(seed);
        GetParam().Check(seed, Ruvadi::Protocol::RandomOptions{});
    }
}

TEST_P(SeededRoundTrip, DeepAndDenseMessagesRoundTrip)
{
    Ruvadi::Protocol::RandomOptions dense;
    dense.MaxDepth = 6;
    dense.MaxElements = 6;
    dense.FieldPercent = 100;
    for (std::uint64_t seed = 1; seed <= kSeeds / 4; ++seed)
    {
        SCOPED_TRACE(seed);
        GetParam().Check(seed, dense);
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, SeededRoundTrip, testing::ValuesIn(kRows),
                         [](const auto& info)
                         {
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
} // namespace Ruvadi::Protos
