/*
 * Pairs request message types with a numeric code and an inventory flag, and answers three
 * questions: the whole list, the row for one request type, and a printable name for a code. A
 * request type is recognised by the address of its static kMessageInfo, so a lookup compares no
 * names or contents. The rows stand in one array, and a hash index over the same rows is built
 * when the first lookup asks for it. The index and the results of Rows and FindAction point into
 * that array, so rows are not copied per call.
 */
#include "platform/network/MessageExt.h"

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

#include <unordered_map>

namespace Ruvadi::Platform::Network
{
namespace
{
using namespace Ruvadi::Protos;
namespace Platform = Corvane::Platform::Internal::Protos;

// Named flags for the second argument of Bind. The value is chosen row by row and does not follow
// from the method's name: GetLocalMapObjectsRequestProto is kMutating, while
// JoinTeamUpRequestProto is kPlain right after a mutating CreateTeamUpRequestProto.
constexpr bool kMutating = true;
constexpr bool kPlain = false;

// Builds one row of the table. The caller names TRequest, and TCode is deduced from the argument,
// so the same helper takes a Method, a GameGmTemplatesAction or a GamePlayerAction. A type without
// a static kMessageInfo does not compile, but nothing ties a type to its code, so that pairing has
// to be checked when a row is added.
template <typename TRequest, typename TCode> constexpr MessageExt::Row Bind(TCode code, bool mutatesInventory)
{
    // The cast drops the enumeration type, so codes of all three enumerations share one
    // std::int32_t field, and CodeName has to search them again to get back to a name. Example:
    // binding StartCombatRequestProto to Method::START_COMBAT with kMutating yields the address of
    // StartCombatRequestProto::kMessageInfo and the pair of START_COMBAT's number and true.
    return MessageExt::Row{&TRequest::kMessageInfo, {static_cast<std::int32_t>(code), mutatesInventory}};
}

// The binding of request types to codes, sorted by code. Codes are the game's methods except the two platform
// actions at the end.
const MessageExt::Row kRows[] = {
    Bind<Rpc::GetOrCreatePlayerRequestProto>(Method::GET_OR_CREATE_PLAYER, kPlain),
    Bind<Rpc::SetCodenameRequestProto>(Method::SET_CODENAME, kPlain),
    Bind<Rpc::DeletePlayerRequestProto>(Method::DELETE_PLAYER, kPlain),
    Bind<Platform::DownloadSettingsActionProto>(Method::DOWNLOAD_SETTINGS, kPlain),
    Bind<Rpc::ResolveLandingScreenRequestProto>(Method::RESOLVE_LANDING_SCREEN, kMutating),
    Bind<Rpc::UpdatePlayerLocationRequestProto>(Method::UPDATE_PLAYER_LOCATION, kMutating),
    Bind<Websocket::POIConstructionMessageProto>(Method::WEBSOCKET_POI_CONSTRUCTION, kMutating),
    Bind<Websocket::POIFactionBaseAttackMessageProto>(Method::FACTION_BASE_ATTACK, kMutating),
    Bind<Rpc::ResolveIncidentRequestProto>(Method::RESOLVE_INCIDENT, kMutating),
    Bind<Rpc::StartCombatRequestProto>(Method::START_COMBAT, kMutating),
    Bind<Rpc::ResolveCombatRequestProto>(Method::RESOLVE_COMBAT, kMutating),
    Bind<Rpc::AbilityUsedCombatRequestProto>(Method::ABILITY_USED_COMBAT, kMutating),
    Bind<Rpc::ConsumeMessageRequestProto>(Method::CONSUME_MESSAGE, kMutating),
    Bind<Rpc::DeleteMessageRequestProto>(Method::DELETE_MESSAGE, kMutating),
    Bind<Rpc::ConsumeMessagesRequestProto>(Method::CONSUME_MESSAGES, kMutating),
    Bind<Rpc::GetLocalMapObjectsRequestProto>(Method::GET_LOCAL_MAP_OBJECTS, kMutating),
    Bind<Rpc::PoiBasicInteractionRequestProto>(Method::POI_BASIC_INTERACTION, kMutating),
    Bind<Rpc::PoiEncounterInteractionRequestProto>(Method::POI_ENCOUNTER_INTERACTION, kMutating),
    Bind<Websocket::PoiSubscribeRequestProto>(Method::POI_SUBSCRIBE_UPDATE, kPlain),
    Bind<Rpc::CompleteCampaignMissionNodeRequestProto>(Method::RESOLVE_CAMPAIGN_MISSION, kMutating),
    Bind<Rpc::ActivateCampaignMissionNodeRequestProto>(Method::ACTIVATE_CAMPAIGN_MISSION, kMutating),
    Bind<Rpc::ResolveRiftRescueRequestProto>(Method::RESOLVE_RIFTRESCUE, kMutating),
    Bind<Rpc::PlayerShotRequestProto>(Method::PLAYER_SHOT, kMutating),
    Bind<Rpc::CompleteTutorialRequestProto>(Method::COMPLETE_TUTORIAL, kMutating),
    Bind<Rpc::ResolvePlayerExperienceQueueRequestProto>(Method::RESOLVE_PLAYER_EXPERIENCE_QUEUE, kMutating),
    Bind<Rpc::DiscardVaultItemRequestProto>(Method::DISCARD_VAULT_ITEM, kMutating),
    Bind<Rpc::PurchaseVaultExpansionRequestProto>(Method::PURCHASE_VAULT_EXPANSION, kMutating),
    Bind<Rpc::ResolveAwayMissionRequestProto>(Method::RESOLVE_AWAY_MISSION, kMutating),
    Bind<Rpc::StartAwayMissionRequestProto>(Method::START_AWAY_MISSION, kMutating),
    Bind<Rpc::UpdateDailyMissionSlotsRequestProto>(Method::UPDATE_DAILY_MISSION_SLOTS, kMutating),
    Bind<Rpc::RefreshDailyMissionSlotRequestProto>(Method::REFRESH_DAILY_MISSION_SLOTS, kMutating),
    Bind<Rpc::ResolveDailyMissionRequestProto>(Method::RESOLVE_DAILY_MISSION, kMutating),
    Bind<Rpc::StartDailyMissionRequestProto>(Method::START_DAILY_MISSION, kMutating),
    Bind<Rpc::UpdatePlayerStoreSlotsRequestProto>(Method::UPDATE_STORE_SLOTS, kMutating),
    Bind<Rpc::PurchaseStoreSlotRequestProto>(Method::PURCHASE_STORE_SLOT, kMutating),
    Bind<Rpc::OpenBriefcaseRequestProto>(Method::OPEN_BRIEFCASE, kMutating),
    Bind<Rpc::CompleteTrainingTierRequestProto>(Method::COMPLETE_TRAINING_NODE_TIER, kMutating),
    Bind<Rpc::UpdateAbilityLoadoutRequestProto>(Method::UPDATE_LOADOUT_ABILITY, kMutating),
    Bind<Rpc::UpdateEquipableLoadoutRequestProto>(Method::UPDATE_LOADOUT_EQUIPMENT, kMutating),
    Bind<Rpc::UpdateCharacterLoadoutRequestProto>(Method::UPDATE_LOADOUT_CHARACTER, kMutating),
    Bind<Rpc::ConsumeItemsRequestProto>(Method::CONSUME_ITEMS, kMutating),
    Bind<Rpc::TriggerBeaconRequestProto>(Method::TRIGGER_BEACON, kMutating),
    Bind<Rpc::ResetCombatEquipableUsesRequestProto>(Method::RESET_COMBAT_EQUIPABLE_USES, kMutating),
    Bind<Rpc::ResetCombatAbilityUsesRequestProto>(Method::RESET_COMBAT_ABILITY_USES, kMutating),
    Bind<Rpc::ResetCombatCharacterUsesRequestProto>(Method::RESET_COMBAT_CHARACTER_USES, kMutating),
    Bind<Rpc::AddQuestGiverTaskRequestProto>(Method::ADD_QUEST, kMutating),
    Bind<Rpc::RemoveQuestGiverTaskRequestProto>(Method::REMOVE_QUEST, kMutating),
    Bind<Rpc::ClaimQuestGiverRewardRequestProto>(Method::CLAIM_QUEST_REWARD, kMutating),
    Bind<Rpc::SwitchRealityRequestProto>(Method::SWITCH_REALITY, kMutating),
    Bind<Rpc::ResolveHeroicChoiceRequestProto>(Method::RESOLVE_HEROIC_ENCOUNTER, kMutating),
    Bind<Rpc::RejoinTeamUpRequestProto>(Method::REJOIN_TEAM_UP, kMutating),
    Bind<Rpc::CreateTeamUpRequestProto>(Method::CREATE_TEAM_UP, kMutating),
    Bind<Rpc::JoinTeamUpRequestProto>(Method::JOIN_TEAM_UP, kPlain),
    Bind<Rpc::LeaveTeamUpRequestProto>(Method::LEAVE_TEAM_UP, kPlain),
    Bind<Rpc::DisbandTeamUpRequestProto>(Method::DISBAND_TEAM_UP, kPlain),
    Bind<Rpc::UpdatePlayerAvatarRequestProto>(Method::UPDATE_AVATAR, kMutating),
    Bind<Rpc::SetAvatarAliasRequestProto>(Method::SET_ALIAS, kMutating),
    Bind<Rpc::SetPlayerAvatarPresetIndexRequestProto>(Method::SET_PRESET_INDEX, kMutating),
    Bind<Rpc::UpdatePlayerAvatarPresetRequestProto>(Method::UPDATE_PRESET, kMutating),
    Bind<Rpc::CraftBlueprintRequestProto>(Method::CRAFT_BLUEPRINT, kMutating),
    Bind<Rpc::GetInboxRequestProto>(Method::GET_PLAYER_INBOX, kPlain),
    Bind<Rpc::ConsumeInboxMessageRequestProto>(Method::CONSUME_INBOX_MESSAGE, kMutating),
    Bind<Rpc::PlayerSettingsRequestProto>(Method::PLAYER_SETTINGS, kMutating),
    Bind<Rpc::CineCompleteRequestProto>(Method::CINE_COMPLETE, kMutating),
    Bind<Rpc::UpdateAllAllowanceTrackersRequestProto>(Method::UPDATE_ALL_ALLOWANCE_TRACKERS, kMutating),
    Bind<Rpc::UpdateAllowanceTrackerByIdRequestProto>(Method::UPDATE_ALLOWANCE_TRACKER_BY_ID, kMutating),
    Bind<Rpc::CollectAllAllowancesRequestProto>(Method::COLLECT_ALL_ALLOWANCES, kMutating),
    Bind<Rpc::CollectAllowanceByIdRequestProto>(Method::COLLECT_ALLOWANCE_BY_ID, kMutating),
    Bind<Rpc::UpdateLocalNotificationRequestProto>(Method::UPDATE_LOCAL_NOTIFICATION, kMutating),
    Bind<Rpc::LocalNotificationAppOpenedRequestProto>(Method::LOCAL_NOTIFICATION_OPENED, kPlain),
    Bind<Rpc::ValidateAcceptFriendInviteRequestProto>(Method::VALIDATE_ACCEPT_FRIEND_INVITE, kPlain),
    Bind<Rpc::UpdatePlayerSocialStatusRequestProto>(Method::UPDATE_PLAYER_SOCIAL_STATUS, kPlain),
    Bind<Rpc::DevChangeInventoryItemsRequestProto>(Method::DEV_CHANGE_INVENTORY_ITEMS, kMutating),
    Bind<Rpc::DevGenerateIncidentRequestProto>(Method::DEV_GENERATE_INCIDENT, kPlain),
    Bind<Rpc::DevChangePoiRequestProto>(Method::DEV_CHANGE_POI_STATE, kMutating),
    Bind<Rpc::DevUnlockCharacterRequestProto>(Method::DEV_UNLOCK_CHARACTER, kMutating),
    Bind<Rpc::DevSetCharacterLevelRequestProto>(Method::DEV_SET_CHARACTER_LEVEL, kMutating),
    Bind<Rpc::DevSetEntitlementValueRequestProto>(Method::DEV_SET_ENTITLEMENT_VALUE, kMutating),
    Bind<Rpc::DevUnlockCampaignRequestProto>(Method::DEV_UNLOCK_CAMPAIGN, kMutating),
    Bind<Rpc::DevSpinBoxRequestProto>(Method::DEV_SPIN_BOX, kMutating),
    Bind<Rpc::DevGetSpawnsVisibilityRadiusRequestProto>(Method::DEV_GET_SPAWNS_VISIBILITY_RADIUS, kPlain),
    Bind<Rpc::DevSendLogsRequestProto>(Method::DEV_SEND_LOGS, kPlain),
    Bind<Rpc::DevUploadLogsRequestProto>(Method::DEV_UPLOAD_LOGS, kPlain),
    Bind<Rpc::DevIncrementPlayerStatsRequestProto>(Method::DEV_INCREMENT_PLAYER_STATS, kMutating),
    Bind<Rpc::DevCompleteCampaignRequestProto>(Method::DEV_COMPLETE_CAMPAIGN, kMutating),
    Bind<Rpc::DevResetCampaignProgressRequestProto>(Method::DEV_RESET_CAMPAIGN_PROGRESS, kMutating),
    Bind<Rpc::DevFullyHealPlayerRequestProto>(Method::DEV_FULLY_HEAL_PLAYER, kMutating),
    Bind<Rpc::DevGetSurroundingPousRequestProto>(Method::DEV_GET_SURROUNDING_POUS, kPlain),
    Bind<Rpc::DevGetPousFromCategoryRequestProto>(Method::DEV_GET_POUS_BY_CATEGORY, kPlain),
    Bind<Rpc::DevCompleteTrainingTierRequestProto>(Method::DEV_COMPLETE_TRAINING_NODE_TIER, kMutating),
    Bind<Rpc::DevUnlockAllAbilitiesRequestProto>(Method::DEV_UNLOCK_ALL_ABILITIES, kMutating),
    Bind<Rpc::DevUnlockAllCollectablesRequestProto>(Method::DEV_UNLOCK_ALL_AVATAR_COLLECTABLES, kMutating),
    Bind<Rpc::DevSwitchRealityRequestProto>(Method::DEV_SWITCH_REALITY, kMutating),
    Bind<Platform::DownloadGmTemplatesRequestProto>(Platform::GameGmTemplatesAction::DOWNLOAD_GAME_MASTER_TEMPLATES,
                                                    kPlain),
    Bind<Platform::GetInventoryProto>(Platform::GamePlayerAction::GET_INVENTORY, kPlain),
};

} // namespace

// A view over the static array, not a copy, so its rows stay valid for the whole run. Callers get
// the order in which the table is written; nothing sorts or checks it at run time, so a new row
// has to go in at its place by code.
std::span<const MessageExt::Row> MessageExt::Rows()
{
    return kRows;
}

// Finds the row by hash, so the cost does not depend on the row's place in the table. Pass the
// type's own kMessageInfo: a copy with equal contents has another address and gives null. The
// language guarantees that the index is initialised once even if several threads arrive together,
// and afterwards it is just read.
const MessageExt::Action* MessageExt::FindAction(const Protocol::MessageInfo& requestType)
{
    // An index over the constant table, built on first use; the table itself never changes.
    static const auto s_index = []
    {
        // Both sides are plain pointers and own nothing. The values point at the Binding inside
        // each row, which works because kRows has static storage and does not move.
        std::unordered_map<const Protocol::MessageInfo*, const Action*> index;
        // The loop variable has to be a reference: with a copy, the address of row.Binding would
        // dangle once the iteration ends. emplace keeps an entry that is already there, so if one
        // request type were listed with codes 10 and 20, the lookup would give 10, the earlier
        // row.
        for (const auto& row : kRows)
            index.emplace(row.Request, &row.Binding);
        return index;
    }();
    // find leaves the map unchanged when the key is absent, which lets concurrent callers share
    // the index without a lock; operator[] would insert.
    const auto found = s_index.find(&requestType);
    // Null is a normal answer for a type outside the table, so nothing is logged here and the
    // caller must test for it before reading Code. A non-null result belongs to the table and must
    // not be freed.
    return found == s_index.end() ? nullptr : found->second;
}

// Turns a code back into text by asking Method first, then the two platform enumerations, and
// stops at the first that has a name. If a number existed in more than one of them, the Method
// name would win. The code need not be in the request table: push kinds are named here too.
std::string MessageExt::CodeName(std::int32_t code)
{
    // The two platform actions of the table have no game method: their services' own enumerations name them.
    auto name = Protocol::EnumName(static_cast<Method>(code));
    if (name.empty())
        name = Protocol::EnumName(static_cast<Platform::GameGmTemplatesAction>(code));
    // Still unnamed after two tries: this step covers GET_INVENTORY, while
    // DOWNLOAD_GAME_MASTER_TEMPLATES belongs to the step before.
    if (name.empty())
        name = Protocol::EnumName(static_cast<Platform::GamePlayerAction>(code));
    // The result is not empty even for an unknown code, so a log line has something to show: if no
    // enumeration knows 7, the text is "7", and a negative code keeps its sign.
    return name.empty() ? std::to_string(code) : std::string(name);
}

} // namespace Ruvadi::Platform::Network
