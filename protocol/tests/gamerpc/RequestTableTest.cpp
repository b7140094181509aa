// The request types that the game RPC client binds to method codes: every one exists under its exact schema
// name, and its code's name is the method vocabulary's name for that number.

#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/core/Rpc.msg.h"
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
#include "protocol/gamerpc/FriendsRpc.msg.h"
#include "protocol/gamerpc/HeroicChoiceRpc.msg.h"
#include "protocol/gamerpc/InboxRpc.msg.h"
#include "protocol/gamerpc/IncidentSystemRpc.msg.h"
#include "protocol/gamerpc/LandingScreenRpc.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/gamerpc/LocalNotificationRpc.msg.h"
#include "protocol/gamerpc/LogsRpc.msg.h"
#include "protocol/gamerpc/MapRpc.msg.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/gamerpc/PlayerAvatarRpc.msg.h"
#include "protocol/gamerpc/PlayerExperienceQueueRpc.msg.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/gamerpc/PlayerSettingsRpc.msg.h"
#include "protocol/gamerpc/PlayerSocialRpc.msg.h"
#include "protocol/gamerpc/PoiEncounterRpc.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gamerpc/PouRpc.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gamerpc/RiftRescueRpc.msg.h"
#include "protocol/gamerpc/StoreRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/gamerpc/TrainingRpc.msg.h"
#include "protocol/gamerpc/TutorialRpc.msg.h"
#include "protocol/gamerpc/VaultRpc.msg.h"
#include "protocol/platform/GameGmtActions.msg.h"
#include "protocol/platform/GameMasterRpc.msg.h"
#include "protocol/platform/GamePlayerActions.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "protocol/platform/SettingsAction.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace Ruvadi::Protos
{
namespace
{

namespace Platform = Corvane::Platform::Internal::Protos;

// Holds a table that ties numeric method codes to request message types and checks it from three
// sides. Each row flows through two parameterised tests, one comparing the type's own schema name
// with the expected text and one turning the method name back into a number. A separate plain test
// compares the rows with one another to catch duplicates. The table is constant and is the only
// data the tests share, so they can run in any order.
struct RequestRow
{
    // Signed 32-bit, the width of a protobuf enum value. The range matters, since the platform
    // rows go up to 380000, which would not fit in 16 bits.
    std::int32_t Code;
    // Does several jobs: it is the key looked up in the enum, the suffix of the generated test
    // name and the text printed on failure. It must therefore match the enum's spelling exactly,
    // be unique in the table and use only letters, digits and underscores.
    const char* MethodName;
    // Points at the message type's static kMessageInfo and does not own it. Naming that member in
    // the table makes the compiler check that the type exists, and the address doubles as the
    // type's identity in the duplicate test. The pointer must not be null, because the name test
    // dereferences it without a check.
    const Ruvadi::Protocol::MessageInfo* Request;
    // Package and type name joined by dots, written out by hand so that it is independent of the
    // value it is compared with. Case counts: the websocket rows contain both
    // POIConstructionMessageProto and PoiSubscribeRequestProto. The package part also varies, as
    // rows come from the rpc, websocket and platform packages.
    const char* FullName;
};

// GoogleTest prints a parameter with this operator when it can find one, and otherwise falls back
// to dumping the object's raw bytes. It has to stay in the same namespace as RequestRow, because
// the library finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const RequestRow& row)
{
    // The method name alone identifies a row, since names are unique across the table. The row for
    // code 3 prints as SET_CODENAME.
    return out << row.MethodName;
}

// The binding of request types to codes, sorted by code.
const RequestRow kRequestTable[] = {
    RequestRow{2, "GET_OR_CREATE_PLAYER", &Rpc::GetOrCreatePlayerRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.GetOrCreatePlayerRequestProto"},
    RequestRow{3, "SET_CODENAME", &Rpc::SetCodenameRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.SetCodenameRequestProto"},
    RequestRow{4, "DELETE_PLAYER", &Rpc::DeletePlayerRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DeletePlayerRequestProto"},
    RequestRow{10, "DOWNLOAD_SETTINGS", &Platform::DownloadSettingsActionProto::kMessageInfo,
               "corvane.platform.internal.protos.DownloadSettingsActionProto"},
    RequestRow{37, "RESOLVE_LANDING_SCREEN", &Rpc::ResolveLandingScreenRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ResolveLandingScreenRequestProto"},
    RequestRow{38, "UPDATE_PLAYER_LOCATION", &Rpc::UpdatePlayerLocationRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdatePlayerLocationRequestProto"},
    RequestRow{44, "WEBSOCKET_POI_CONSTRUCTION", &Websocket::POIConstructionMessageProto::kMessageInfo,
               "ruvadi.protos.websocket.POIConstructionMessageProto"},
    RequestRow{48, "FACTION_BASE_ATTACK", &Websocket::POIFactionBaseAttackMessageProto::kMessageInfo,
               "ruvadi.protos.websocket.POIFactionBaseAttackMessageProto"},
    RequestRow{50, "RESOLVE_INCIDENT", &Rpc::ResolveIncidentRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ResolveIncidentRequestProto"},
    RequestRow{80, "START_COMBAT", &Rpc::StartCombatRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.StartCombatRequestProto"},
    RequestRow{81, "RESOLVE_COMBAT", &Rpc::ResolveCombatRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ResolveCombatRequestProto"},
    RequestRow{82, "ABILITY_USED_COMBAT", &Rpc::AbilityUsedCombatRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.AbilityUsedCombatRequestProto"},
    RequestRow{90, "CONSUME_MESSAGE", &Rpc::ConsumeMessageRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ConsumeMessageRequestProto"},
    RequestRow{91, "DELETE_MESSAGE", &Rpc::DeleteMessageRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DeleteMessageRequestProto"},
    RequestRow{92, "CONSUME_MESSAGES", &Rpc::ConsumeMessagesRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ConsumeMessagesRequestProto"},
    RequestRow{95, "GET_LOCAL_MAP_OBJECTS", &Rpc::GetLocalMapObjectsRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.GetLocalMapObjectsRequestProto"},
    RequestRow{100, "POI_BASIC_INTERACTION", &Rpc::PoiBasicInteractionRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.PoiBasicInteractionRequestProto"},
    RequestRow{103, "POI_ENCOUNTER_INTERACTION", &Rpc::PoiEncounterInteractionRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.PoiEncounterInteractionRequestProto"},
    RequestRow{106, "POI_SUBSCRIBE_UPDATE", &Websocket::PoiSubscribeRequestProto::kMessageInfo,
               "ruvadi.protos.websocket.PoiSubscribeRequestProto"},
    RequestRow{154, "RESOLVE_CAMPAIGN_MISSION", &Rpc::CompleteCampaignMissionNodeRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.CompleteCampaignMissionNodeRequestProto"},
    RequestRow{155, "ACTIVATE_CAMPAIGN_MISSION", &Rpc::ActivateCampaignMissionNodeRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ActivateCampaignMissionNodeRequestProto"},
    RequestRow{170, "RESOLVE_RIFTRESCUE", &Rpc::ResolveRiftRescueRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ResolveRiftRescueRequestProto"},
    RequestRow{171, "PLAYER_SHOT", &Rpc::PlayerShotRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.PlayerShotRequestProto"},
    RequestRow{200, "COMPLETE_TUTORIAL", &Rpc::CompleteTutorialRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.CompleteTutorialRequestProto"},
    RequestRow{201, "RESOLVE_PLAYER_EXPERIENCE_QUEUE", &Rpc::ResolvePlayerExperienceQueueRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ResolvePlayerExperienceQueueRequestProto"},
    RequestRow{220, "DISCARD_VAULT_ITEM", &Rpc::DiscardVaultItemRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DiscardVaultItemRequestProto"},
    RequestRow{221, "PURCHASE_VAULT_EXPANSION", &Rpc::PurchaseVaultExpansionRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.PurchaseVaultExpansionRequestProto"},
    RequestRow{230, "RESOLVE_AWAY_MISSION", &Rpc::ResolveAwayMissionRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ResolveAwayMissionRequestProto"},
    RequestRow{231, "START_AWAY_MISSION", &Rpc::StartAwayMissionRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.StartAwayMissionRequestProto"},
    RequestRow{240, "UPDATE_DAILY_MISSION_SLOTS", &Rpc::UpdateDailyMissionSlotsRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdateDailyMissionSlotsRequestProto"},
    RequestRow{241, "REFRESH_DAILY_MISSION_SLOTS", &Rpc::RefreshDailyMissionSlotRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.RefreshDailyMissionSlotRequestProto"},
    RequestRow{242, "RESOLVE_DAILY_MISSION", &Rpc::ResolveDailyMissionRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ResolveDailyMissionRequestProto"},
    RequestRow{243, "START_DAILY_MISSION", &Rpc::StartDailyMissionRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.StartDailyMissionRequestProto"},
    RequestRow{250, "UPDATE_STORE_SLOTS", &Rpc::UpdatePlayerStoreSlotsRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdatePlayerStoreSlotsRequestProto"},
    RequestRow{251, "PURCHASE_STORE_SLOT", &Rpc::PurchaseStoreSlotRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.PurchaseStoreSlotRequestProto"},
    RequestRow{255, "OPEN_BRIEFCASE", &Rpc::OpenBriefcaseRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.OpenBriefcaseRequestProto"},
    RequestRow{280, "COMPLETE_TRAINING_NODE_TIER", &Rpc::CompleteTrainingTierRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.CompleteTrainingTierRequestProto"},
    RequestRow{290, "UPDATE_LOADOUT_ABILITY", &Rpc::UpdateAbilityLoadoutRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdateAbilityLoadoutRequestProto"},
    RequestRow{291, "UPDATE_LOADOUT_EQUIPMENT", &Rpc::UpdateEquipableLoadoutRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdateEquipableLoadoutRequestProto"},
    RequestRow{292, "UPDATE_LOADOUT_CHARACTER", &Rpc::UpdateCharacterLoadoutRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdateCharacterLoadoutRequestProto"},
    RequestRow{300, "CONSUME_ITEMS", &Rpc::ConsumeItemsRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ConsumeItemsRequestProto"},
    RequestRow{305, "TRIGGER_BEACON", &Rpc::TriggerBeaconRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.TriggerBeaconRequestProto"},
    RequestRow{310, "RESET_COMBAT_EQUIPABLE_USES", &Rpc::ResetCombatEquipableUsesRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ResetCombatEquipableUsesRequestProto"},
    RequestRow{315, "RESET_COMBAT_ABILITY_USES", &Rpc::ResetCombatAbilityUsesRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ResetCombatAbilityUsesRequestProto"},
    RequestRow{320, "RESET_COMBAT_CHARACTER_USES", &Rpc::ResetCombatCharacterUsesRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ResetCombatCharacterUsesRequestProto"},
    RequestRow{350, "ADD_QUEST", &Rpc::AddQuestGiverTaskRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.AddQuestGiverTaskRequestProto"},
    RequestRow{351, "REMOVE_QUEST", &Rpc::RemoveQuestGiverTaskRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.RemoveQuestGiverTaskRequestProto"},
    RequestRow{352, "CLAIM_QUEST_REWARD", &Rpc::ClaimQuestGiverRewardRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ClaimQuestGiverRewardRequestProto"},
    RequestRow{355, "SWITCH_REALITY", &Rpc::SwitchRealityRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.SwitchRealityRequestProto"},
    RequestRow{400, "RESOLVE_HEROIC_ENCOUNTER", &Rpc::ResolveHeroicChoiceRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ResolveHeroicChoiceRequestProto"},
    RequestRow{450, "REJOIN_TEAM_UP", &Rpc::RejoinTeamUpRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.RejoinTeamUpRequestProto"},
    RequestRow{451, "CREATE_TEAM_UP", &Rpc::CreateTeamUpRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.CreateTeamUpRequestProto"},
    RequestRow{452, "JOIN_TEAM_UP", &Rpc::JoinTeamUpRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.JoinTeamUpRequestProto"},
    RequestRow{453, "LEAVE_TEAM_UP", &Rpc::LeaveTeamUpRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.LeaveTeamUpRequestProto"},
    RequestRow{454, "DISBAND_TEAM_UP", &Rpc::DisbandTeamUpRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DisbandTeamUpRequestProto"},
    RequestRow{500, "UPDATE_AVATAR", &Rpc::UpdatePlayerAvatarRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdatePlayerAvatarRequestProto"},
    RequestRow{502, "SET_ALIAS", &Rpc::SetAvatarAliasRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.SetAvatarAliasRequestProto"},
    RequestRow{504, "SET_PRESET_INDEX", &Rpc::SetPlayerAvatarPresetIndexRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.SetPlayerAvatarPresetIndexRequestProto"},
    RequestRow{505, "UPDATE_PRESET", &Rpc::UpdatePlayerAvatarPresetRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdatePlayerAvatarPresetRequestProto"},
    RequestRow{510, "CRAFT_BLUEPRINT", &Rpc::CraftBlueprintRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.CraftBlueprintRequestProto"},
    RequestRow{630, "GET_PLAYER_INBOX", &Rpc::GetInboxRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.GetInboxRequestProto"},
    RequestRow{631, "CONSUME_INBOX_MESSAGE", &Rpc::ConsumeInboxMessageRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ConsumeInboxMessageRequestProto"},
    RequestRow{700, "PLAYER_SETTINGS", &Rpc::PlayerSettingsRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.PlayerSettingsRequestProto"},
    RequestRow{800, "CINE_COMPLETE", &Rpc::CineCompleteRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.CineCompleteRequestProto"},
    RequestRow{850, "UPDATE_ALL_ALLOWANCE_TRACKERS", &Rpc::UpdateAllAllowanceTrackersRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdateAllAllowanceTrackersRequestProto"},
    RequestRow{851, "UPDATE_ALLOWANCE_TRACKER_BY_ID", &Rpc::UpdateAllowanceTrackerByIdRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdateAllowanceTrackerByIdRequestProto"},
    RequestRow{852, "COLLECT_ALL_ALLOWANCES", &Rpc::CollectAllAllowancesRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.CollectAllAllowancesRequestProto"},
    RequestRow{853, "COLLECT_ALLOWANCE_BY_ID", &Rpc::CollectAllowanceByIdRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.CollectAllowanceByIdRequestProto"},
    RequestRow{900, "UPDATE_LOCAL_NOTIFICATION", &Rpc::UpdateLocalNotificationRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdateLocalNotificationRequestProto"},
    RequestRow{1806, "VALIDATE_ACCEPT_FRIEND_INVITE", &Rpc::ValidateAcceptFriendInviteRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.ValidateAcceptFriendInviteRequestProto"},
    RequestRow{1807, "UPDATE_PLAYER_SOCIAL_STATUS", &Rpc::UpdatePlayerSocialStatusRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.UpdatePlayerSocialStatusRequestProto"},
    RequestRow{9001, "DEV_CHANGE_INVENTORY_ITEMS", &Rpc::DevChangeInventoryItemsRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevChangeInventoryItemsRequestProto"},
    RequestRow{9002, "DEV_GENERATE_INCIDENT", &Rpc::DevGenerateIncidentRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevGenerateIncidentRequestProto"},
    RequestRow{9003, "DEV_CHANGE_POI_STATE", &Rpc::DevChangePoiRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevChangePoiRequestProto"},
    RequestRow{9004, "DEV_UNLOCK_CHARACTER", &Rpc::DevUnlockCharacterRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevUnlockCharacterRequestProto"},
    RequestRow{9005, "DEV_SET_CHARACTER_LEVEL", &Rpc::DevSetCharacterLevelRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevSetCharacterLevelRequestProto"},
    RequestRow{9006, "DEV_SET_ENTITLEMENT_VALUE", &Rpc::DevSetEntitlementValueRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevSetEntitlementValueRequestProto"},
    RequestRow{9007, "DEV_UNLOCK_CAMPAIGN", &Rpc::DevUnlockCampaignRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevUnlockCampaignRequestProto"},
    RequestRow{9008, "DEV_SPIN_BOX", &Rpc::DevSpinBoxRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevSpinBoxRequestProto"},
    RequestRow{9009, "DEV_GET_SPAWNS_VISIBILITY_RADIUS", &Rpc::DevGetSpawnsVisibilityRadiusRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevGetSpawnsVisibilityRadiusRequestProto"},
    RequestRow{9010, "DEV_SEND_LOGS", &Rpc::DevSendLogsRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevSendLogsRequestProto"},
    RequestRow{9011, "DEV_UPLOAD_LOGS", &Rpc::DevUploadLogsRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevUploadLogsRequestProto"},
    RequestRow{9013, "DEV_INCREMENT_PLAYER_STATS", &Rpc::DevIncrementPlayerStatsRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevIncrementPlayerStatsRequestProto"},
    RequestRow{9014, "DEV_COMPLETE_CAMPAIGN", &Rpc::DevCompleteCampaignRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevCompleteCampaignRequestProto"},
    RequestRow{9015, "DEV_RESET_CAMPAIGN_PROGRESS", &Rpc::DevResetCampaignProgressRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevResetCampaignProgressRequestProto"},
    RequestRow{9017, "DEV_FULLY_HEAL_PLAYER", &Rpc::DevFullyHealPlayerRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevFullyHealPlayerRequestProto"},
    RequestRow{9018, "DEV_GET_SURROUNDING_POUS", &Rpc::DevGetSurroundingPousRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevGetSurroundingPousRequestProto"},
    RequestRow{9019, "DEV_GET_POUS_BY_CATEGORY", &Rpc::DevGetPousFromCategoryRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevGetPousFromCategoryRequestProto"},
    RequestRow{9020, "DEV_COMPLETE_TRAINING_NODE_TIER", &Rpc::DevCompleteTrainingTierRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevCompleteTrainingTierRequestProto"},
    RequestRow{9023, "DEV_UNLOCK_ALL_ABILITIES", &Rpc::DevUnlockAllAbilitiesRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevUnlockAllAbilitiesRequestProto"},
    RequestRow{9027, "DEV_UNLOCK_ALL_AVATAR_COLLECTABLES", &Rpc::DevUnlockAllCollectablesRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevUnlockAllCollectablesRequestProto"},
    RequestRow{9029, "DEV_SWITCH_REALITY", &Rpc::DevSwitchRealityRequestProto::kMessageInfo,
               "ruvadi.protos.rpc.DevSwitchRealityRequestProto"},
    RequestRow{340000, "DOWNLOAD_GAME_MASTER_TEMPLATES", &Platform::DownloadGmTemplatesRequestProto::kMessageInfo,
               "corvane.platform.internal.protos.DownloadGmTemplatesRequestProto"},
    RequestRow{380000, "GET_INVENTORY", &Platform::GetInventoryProto::kMessageInfo,
               "corvane.platform.internal.protos.GetInventoryProto"},
};

// Carries no state of its own and exists to give the parameterised tests a RequestRow through
// GetParam(). Both TEST_P bodies below run once per table row, so adding a row to the table adds
// two test cases without further changes.
class RequestTable : public testing::TestWithParam<RequestRow>
{
};

// That the type exists is already settled when the table compiles; what is left to run time is the
// name. A type that was renamed or moved to another package while its C++ alias stayed usable
// would be caught here.
TEST_P(RequestTable, RequestTypeExistsUnderItsExactName)
{
    // Wrapping the expected text in a string_view makes this a comparison of characters. Two bare
    // char pointers would be compared by address, which says nothing about the text.
    EXPECT_EQ(GetParam().Request->FullName, std::string_view(GetParam().FullName));
}

// Looks up the number from the name and then compares it with the row's code. For example,
// SET_CODENAME has to resolve to 3. A misspelt name and a wrong number fail at different checks,
// so the output tells which of the two is off.
TEST_P(RequestTable, CodeNameMatchesTheMethodVocabulary)
{
    // A reference is enough here, because GoogleTest keeps the parameter alive for the whole test.
    const RequestRow& row = GetParam();
    // Common result for the three lookups below, which return different enum types. It starts
    // empty, and empty means that the name was not found in the enum that was searched.
    std::optional<std::int32_t> number;
    // Codes belong to more than one enum, so the code decides where the name is looked up. The
    // choice does not follow the request's namespace: DOWNLOAD_SETTINGS, code 10, has a platform
    // request type but is still found in Method. A new row whose name lives in another enum needs
    // its own branch, or it ends up in the Method lookup and fails as not named.
    if (row.Code == 340000)
    {
        // Only DOWNLOAD_GAME_MASTER_TEMPLATES takes this path, as its name is declared in the game
        // master templates enum and its number is 340000.
        const auto action = Ruvadi::Protocol::EnumFromName<Platform::GameGmTemplatesAction>(row.MethodName);
        // The lookup result is tested before it is dereferenced, so an unknown name becomes an
        // empty optional. The explicit optional type is needed because a plain integer and nullopt
        // have no common type for the conditional operator.
        number = action ? std::optional<std::int32_t>(static_cast<std::int32_t>(*action)) : std::nullopt;
    }
    else if (row.Code == 380000)
    {
        // Only GET_INVENTORY, code 380000, takes this path, with its name in the player action
        // enum.
        const auto action = Ruvadi::Protocol::EnumFromName<Platform::GamePlayerAction>(row.MethodName);
        // Same conversion as in the branch above: the enum value is reduced to its number so that
        // the final comparison does not depend on which enum supplied it.
        number = action ? std::optional<std::int32_t>(static_cast<std::int32_t>(*action)) : std::nullopt;
    }
    else
    {
        // The usual path, for all rows except the two platform codes handled above. Method is
        // found in the enclosing protos namespace and covers game, websocket and developer codes
        // alike, from 2 up to 9029 in this table.
        const auto method = Ruvadi::Protocol::EnumFromName<Method>(row.MethodName);
        // An absent name stays distinct from every real number this way. Using zero or -1 as a
        // marker could be confused with an enum value.
        number = method ? std::optional<std::int32_t>(static_cast<std::int32_t>(*method)) : std::nullopt;
    }
    // ASSERT rather than EXPECT, because it leaves the test on failure. Going on would dereference
    // an empty optional in the next check, which is undefined behaviour. The streamed name makes a
    // spelling mistake in the table easy to find.
    ASSERT_TRUE(number.has_value()) << row.MethodName << " is not a named code";
    // Reached only when the name is known, so a failure here means that the name and the number in
    // the row disagree. GoogleTest prints both values.
    EXPECT_EQ(*number, row.Code);
}

// ValuesIn copies the rows, and the copies still point at the same static message info and string
// literals. The lambda replaces the default numeric suffix with the method name, giving names such
// as Rows/RequestTable.CodeNameMatchesTheMethodVocabulary/SET_CODENAME. These stay stable when a
// row is inserted in the middle, and two rows with the same name would make GoogleTest stop at
// registration.
INSTANTIATE_TEST_SUITE_P(Rows, RequestTable, testing::ValuesIn(kRequestTable),
                         [](const auto& info) { return std::string(info.param.MethodName); });

// A plain TEST, because it needs the whole table at once and not one row at a time. It shares the
// fixture's name without clashing, as the instantiated cases are registered under
// Rows/RequestTable. A test filter has to allow for that prefix to select both groups.
TEST(RequestTable, NoRequestTypeIsBoundTwice)
{
    // Walks the table directly, so new rows are covered without touching this test.
    for (std::size_t i = 0; i < std::size(kRequestTable); ++i)
    {
        // Starting at i + 1 visits each pair once and never compares a row with itself, which
        // would always look like a duplicate. With three rows the pairs are 0-1, 0-2 and 1-2. On
        // the last row the inner loop does not run. The work grows with the square of the row
        // count, which is small for a table of this size.
        for (std::size_t j = i + 1; j < std::size(kRequestTable); ++j)
        {
            // Compares addresses, not contents, which works because each message type has its own
            // static info object. It catches a row that was copied and given a new code while its
            // request type was left as it was.
            EXPECT_NE(kRequestTable[i].Request, kRequestTable[j].Request) << kRequestTable[i].FullName;
            // Checked separately from the type, since either half of a binding can be repeated
            // alone. Both checks are EXPECT, so one run reports all clashing pairs. The message
            // names the earlier row of the pair; the later one is found by searching the table for
            // the same code.
            EXPECT_NE(kRequestTable[i].Code, kRequestTable[j].Code) << kRequestTable[i].MethodName;
        }
    }
}

} // namespace
} // namespace Ruvadi::Protos
