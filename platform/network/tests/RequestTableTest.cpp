/*
 * Checks the client's request table, read through MessageExt::Rows(), against a stated copy, and
 * then checks lookup by message type. The first test walks both tables with one index, so order
 * counts as much as content: a row out of place fails even if its own values are right. The second
 * takes the client's table alone and asks FindAction to lead back from each request type to the
 * row it came from. A new request therefore needs a row at the same position in both tables, and a
 * mutating one also raises the count written out in the first test.
 */
#include "platform/network/MessageExt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace Ruvadi::Platform::Network
{
namespace
{

// Values for the Mutating column: kMutating goes with a binding that has MutatesInventory set,
// kPlain with one that does not.
constexpr bool kMutating = true;
constexpr bool kPlain = false;

struct StatedRow
{
    std::string_view Request; // the request message's name, without its package
    // Compared with Binding.Code. The codes rise down the table but leave gaps, for example 4 is
    // followed by 10, so a code can't serve as an index.
    std::int32_t Code;
    // Compared with Binding.MutatesInventory. Of the 95 rows stated below, 75 are true and 20
    // false.
    bool Mutating;
};

// The request table as the game's server interface states it, in code order: every row of the client's table must
// match its row here, so a row bound to the wrong code or envelope fails.
constexpr StatedRow kStatedRows[] = {
    {"GetOrCreatePlayerRequestProto", 2, kPlain},
    {"SetCodenameRequestProto", 3, kPlain},
    {"DeletePlayerRequestProto", 4, kPlain},
    {"DownloadSettingsActionProto", 10, kPlain},
    {"ResolveLandingScreenRequestProto", 37, kMutating},
    {"UpdatePlayerLocationRequestProto", 38, kMutating},
    {"POIConstructionMessageProto", 44, kMutating},
    {"POIFactionBaseAttackMessageProto", 48, kMutating},
    {"ResolveIncidentRequestProto", 50, kMutating},
    {"StartCombatRequestProto", 80, kMutating},
    {"ResolveCombatRequestProto", 81, kMutating},
    {"AbilityUsedCombatRequestProto", 82, kMutating},
    {"ConsumeMessageRequestProto", 90, kMutating},
    {"DeleteMessageRequestProto", 91, kMutating},
    {"ConsumeMessagesRequestProto", 92, kMutating},
    {"GetLocalMapObjectsRequestProto", 95, kMutating},
    {"PoiBasicInteractionRequestProto", 100, kMutating},
    {"PoiEncounterInteractionRequestProto", 103, kMutating},
    {"PoiSubscribeRequestProto", 106, kPlain},
    {"CompleteCampaignMissionNodeRequestProto", 154, kMutating},
    {"ActivateCampaignMissionNodeRequestProto", 155, kMutating},
    {"ResolveRiftRescueRequestProto", 170, kMutating},
    {"PlayerShotRequestProto", 171, kMutating},
    {"CompleteTutorialRequestProto", 200, kMutating},
    {"ResolvePlayerExperienceQueueRequestProto", 201, kMutating},
    {"DiscardVaultItemRequestProto", 220, kMutating},
    {"PurchaseVaultExpansionRequestProto", 221, kMutating},
    {"ResolveAwayMissionRequestProto", 230, kMutating},
    {"StartAwayMissionRequestProto", 231, kMutating},
    {"UpdateDailyMissionSlotsRequestProto", 240, kMutating},
    {"RefreshDailyMissionSlotRequestProto", 241, kMutating},
    {"ResolveDailyMissionRequestProto", 242, kMutating},
    {"StartDailyMissionRequestProto", 243, kMutating},
    {"UpdatePlayerStoreSlotsRequestProto", 250, kMutating},
    {"PurchaseStoreSlotRequestProto", 251, kMutating},
    {"OpenBriefcaseRequestProto", 255, kMutating},
    {"CompleteTrainingTierRequestProto", 280, kMutating},
    {"UpdateAbilityLoadoutRequestProto", 290, kMutating},
    {"UpdateEquipableLoadoutRequestProto", 291, kMutating},
    {"UpdateCharacterLoadoutRequestProto", 292, kMutating},
    {"ConsumeItemsRequestProto", 300, kMutating},
    {"TriggerBeaconRequestProto", 305, kMutating},
    {"ResetCombatEquipableUsesRequestProto", 310, kMutating},
    {"ResetCombatAbilityUsesRequestProto", 315, kMutating},
    {"ResetCombatCharacterUsesRequestProto", 320, kMutating},
    {"AddQuestGiverTaskRequestProto", 350, kMutating},
    {"RemoveQuestGiverTaskRequestProto", 351, kMutating},
    {"ClaimQuestGiverRewardRequestProto", 352, kMutating},
    {"SwitchRealityRequestProto", 355, kMutating},
    {"ResolveHeroicChoiceRequestProto", 400, kMutating},
    {"RejoinTeamUpRequestProto", 450, kMutating},
    {"CreateTeamUpRequestProto", 451, kMutating},
    {"JoinTeamUpRequestProto", 452, kPlain},
    {"LeaveTeamUpRequestProto", 453, kPlain},
    {"DisbandTeamUpRequestProto", 454, kPlain},
    {"UpdatePlayerAvatarRequestProto", 500, kMutating},
    {"SetAvatarAliasRequestProto", 502, kMutating},
    {"SetPlayerAvatarPresetIndexRequestProto", 504, kMutating},
    {"UpdatePlayerAvatarPresetRequestProto", 505, kMutating},
    {"CraftBlueprintRequestProto", 510, kMutating},
    {"GetInboxRequestProto", 630, kPlain},
    {"ConsumeInboxMessageRequestProto", 631, kMutating},
    {"PlayerSettingsRequestProto", 700, kMutating},
    {"CineCompleteRequestProto", 800, kMutating},
    {"UpdateAllAllowanceTrackersRequestProto", 850, kMutating},
    {"UpdateAllowanceTrackerByIdRequestProto", 851, kMutating},
    {"CollectAllAllowancesRequestProto", 852, kMutating},
    {"CollectAllowanceByIdRequestProto", 853, kMutating},
    {"UpdateLocalNotificationRequestProto", 900, kMutating},
    {"LocalNotificationAppOpenedRequestProto", 901, kPlain},
    {"ValidateAcceptFriendInviteRequestProto", 1806, kPlain},
    {"UpdatePlayerSocialStatusRequestProto", 1807, kPlain},
    {"DevChangeInventoryItemsRequestProto", 9001, kMutating},
    {"DevGenerateIncidentRequestProto", 9002, kPlain},
    {"DevChangePoiRequestProto", 9003, kMutating},
    {"DevUnlockCharacterRequestProto", 9004, kMutating},
    {"DevSetCharacterLevelRequestProto", 9005, kMutating},
    {"DevSetEntitlementValueRequestProto", 9006, kMutating},
    {"DevUnlockCampaignRequestProto", 9007, kMutating},
    {"DevSpinBoxRequestProto", 9008, kMutating},
    {"DevGetSpawnsVisibilityRadiusRequestProto", 9009, kPlain},
    {"DevSendLogsRequestProto", 9010, kPlain},
    {"DevUploadLogsRequestProto", 9011, kPlain},
    {"DevIncrementPlayerStatsRequestProto", 9013, kMutating},
    {"DevCompleteCampaignRequestProto", 9014, kMutating},
    {"DevResetCampaignProgressRequestProto", 9015, kMutating},
    {"DevFullyHealPlayerRequestProto", 9017, kMutating},
    {"DevGetSurroundingPousRequestProto", 9018, kPlain},
    {"DevGetPousFromCategoryRequestProto", 9019, kPlain},
    {"DevCompleteTrainingTierRequestProto", 9020, kMutating},
    {"DevUnlockAllAbilitiesRequestProto", 9023, kMutating},
    {"DevUnlockAllCollectablesRequestProto", 9027, kMutating},
    {"DevSwitchRealityRequestProto", 9029, kMutating},
    {"DownloadGmTemplatesRequestProto", 340000, kPlain},
    {"GetInventoryProto", 380000, kPlain},
};

// Cuts a message name down to the part after its last dot, so "A.B.GetInboxRequestProto" gives
// "GetInboxRequestProto". The result is a view into the argument's characters and must not outlive
// them.
std::string_view ShortName(std::string_view fullName)
{
    const auto dot = fullName.rfind('.');
    // A name without a dot is returned whole. One that ends in a dot gives an empty view, since
    // substr accepts a start equal to the size.
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

// Compares name, code and flag at each index, then counts the client's mutating rows as a whole.
// That count is a literal, not derived from kStatedRows, so changing a flag in both tables alike
// still fails until the number is changed too.
TEST(RequestTable, MatchesTheStatedTableRowByRow)
{
    const auto rows = MessageExt::Rows();
    // This has to be an ASSERT: the loop is bounded by rows.size() but also indexes kStatedRows,
    // so going on with a longer client table would read past the end of the array.
    ASSERT_EQ(rows.size(), std::size(kStatedRows));
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Adds the index and the stated name to each failure of this pass. The code and flag
        // checks print bare values, which could not otherwise be traced to a row.
        SCOPED_TRACE(testing::Message() << "row " << i << " (" << kStatedRows[i].Request << ")");
        // EXPECT keeps the loop going after a mismatch, so one run lists every differing row. The
        // package is cut off first, so a change of package alone does not fail.
        EXPECT_EQ(ShortName(rows[i].Request->FullName), kStatedRows[i].Request);
        EXPECT_EQ(rows[i].Binding.Code, kStatedRows[i].Code);
        EXPECT_EQ(rows[i].Binding.MutatesInventory, kStatedRows[i].Mutating);
    }
    // The calls that change the inventory, as the code's table marks them.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.Binding.MutatesInventory; }),
              75);
}

// Looks up each row's own request type and expects that very row's binding back. Two rows for one
// request type would fail here, because a lookup can't return both addresses.
TEST(RequestTable, FindsEveryRowByItsExactType)
{
    // The reference matters: a copied row would hold its Binding at another address, and the
    // pointer comparison below would fail.
    for (const auto& row : MessageExt::Rows())
    {
        const auto* action = MessageExt::FindAction(*row.Request);
        ASSERT_NE(action, nullptr) << row.Request->FullName;
        // Addresses are compared, not contents, so an equal binding found in a different row does
        // not pass.
        EXPECT_EQ(action, &row.Binding);
    }
}

} // namespace
} // namespace Ruvadi::Platform::Network
