// Merging a message whose oneof holds a message member takes the source's member whole, also when the target
// holds a member of the same kind: the templates' merge rule (option oneof_merge_replaces in their schema files),
// one row per template that states it.

#include "protocol/tests/WireTest.h"
#include "protocol/world/CampaignMission.msg.h"
#include "protocol/world/CineBranchingDialogue.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "protocol/world/EncounterOld.msg.h"
#include "protocol/world/LandingScreen.msg.h"
#include "protocol/world/MinigameGameplay.msg.h"
#include "protocol/world/PlayerExperienceQueue.msg.h"
#include "protocol/world/RuvadiStoreLocation.msg.h"
#include "protocol/world/Tutorial2.msg.h"
#include "protocol/world/Ui.msg.h"

namespace Ruvadi::Protos::Gmt::WorldTests
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using PopupType = ScreenTransitionProto::Types::PopupType;

// In most rows target and source fill different fields of the same member kind. Merging field by
// field would leave both in the output, so the absence of the target's value is what proves the
// replacement. Reading the same member twice from the wire is another matter: there the two
// occurrences are combined.
const GoldenRow kWholeMemberMergeRows[] = {
    {"MergeReplacesTheStoreFeatureWhole",
     []
     {
         ScreenUIContextualData target;
         target.MutableStoreLocationFeatureProtoData().MutableFactionBaseStore().RefFacFactionId = std::string("a");
         ScreenUIContextualData source;
         // The source holds a selected but entirely empty feature. Even that removes the target's
         // store and its faction id, leaving 1a 00; an empty member is not the same as no member.
         source.SetStoreLocationFeatureProtoData(StoreLocationFeatureProto{});
         target.MergeFrom(source);
         return Written(target);
     },
     "1a 00"},
    {"MergeReplacesTheCombatWhole",
     []
     {
         EncounterOld target;
         // The minimum of 1 must not survive. The output is field 5 with length 2, holding only
         // field 11 with the source's 3.
         target.MutableCombat().MinCharacters = 1;
         EncounterOld source;
         source.MutableCombat().MaxCharacters = 3;
         target.MergeFrom(source);
         return Written(target);
     },
     "2a 02 58 03"},
    {"MergeReplacesTheNoticeWhole",
     []
     {
         CineOptionProto target;
         // The cast puts a nonzero key into the target. Since a field-by-field merge skips zero
         // values in the source, it would leave this 1 in place; replacement brings the key back
         // to DEFAULT.
         target.MutableRewardNotif().Type = static_cast<NotificationLocaleKey>(1);
         CineOptionProto source;
         source.MutableRewardNotif();
         target.MergeFrom(source);
         EXPECT_EQ(target.RewardNotif().Type, NotificationLocaleKey::DEFAULT);
         return Written(target);
     },
     "2a 00"},
    {"MergeReplacesANodeOfTheSameKind",
     []
     {
         CampaignMissionProto target;
         // Lists would show a wrong merge by growing: appending would give two difficulties, "a"
         // and "b". Here the nested lengths 5 and 3 leave room for the one entry "b".
         target.MutableEncounter().EncounterDifficulty.emplace_back().RefEncEncounter = std::string("a");
         CampaignMissionProto source;
         source.MutableEncounter().EncounterDifficulty.emplace_back().RefEncEncounter = std::string("b");
         target.MergeFrom(source);
         return Written(target);
     },
     "12 05 0a 03 12 01 62"},
    {"MergeReplacesTheStepTypeWhole",
     []
     {
         PlayerExperienceStepProto target;
         target.MutableScreenTransition().RefSciScreenId = std::string("a");
         // The target sets the same field as the source and a screen id besides. The popup type
         // would end up as 3 under either rule, so it is the missing screen id that shows the
         // difference.
         target.MutableScreenTransition().PopupType = PopupType::CAMPAIGN;
         PlayerExperienceStepProto source;
         source.MutableScreenTransition().PopupType = PopupType::HERO_PROFILE;
         target.MergeFrom(source);
         return Written(target);
     },
     "52 02 10 03"},
    {"MergeReplacesTheDisplayWhole",
     []
     {
         Tutorial2Proto target;
         // The flag is true in the target and unset in the source. Only whole replacement can
         // bring it back to false, because an unset flag in a source never clears one in a
         // field-by-field merge.
         target.MutableUiInteraction().ShowBgInputBlocker = true;
         Tutorial2Proto source;
         source.MutableUiInteraction().UiElementsData.emplace_back().Id = std::string("x");
         target.MergeFrom(source);
         return Written(target);
     },
     "82 01 05 12 03 0a 01 78"},
    {"MergeReplacesTheTriggerListWhole",
     []
     {
         LandingScreenProto target;
         // One trigger has to remain, with priority 2. Its record is 0a 02 18 02 inside field 14,
         // so the list length is 4 and not 8.
         target.MutableTriggerList().TriggerData.emplace_back().Priority = 1;
         LandingScreenProto source;
         source.MutableTriggerList().TriggerData.emplace_back().Priority = 2;
         target.MergeFrom(source);
         return Written(target);
     },
     "72 04 0a 02 18 02"},
    {"MergeReplacesTheLandingCinematicWhole",
     []
     {
         LandingScreenProto target;
         // Target and source set different strings, and only the environment, field 4, is left.
         // The cinematic name "a" goes with the old member.
         target.MutableCinematic().U3DRefCinematic = "a";
         LandingScreenProto source;
         source.MutableCinematic().U3DRefEnvironment = "b";
         target.MergeFrom(source);
         return Written(target);
     },
     "52 03 22 01 62"},
    {"MergeReplacesTheLevelRangeWhole",
     []
     {
         CRDifficulty target;
         // A range can end up with one bound after a merge: the minimum is dropped, not kept from
         // the target. Field 51 gives tag 410, written as 9a 03, since 26 plus 3 times 128 is 410.
         target.MutableEncounterLevelRangeDelta().Min = 1;
         CRDifficulty source;
         source.MutableEncounterLevelRangeDelta().Max = 3;
         target.MergeFrom(source);
         return Written(target);
     },
     "9a 03 02 10 03"},
    {"MergeReplacesTheEnemyLevelRangeWhole",
     []
     {
         EncounterCombatProto::Types::EnemyEncounterPoolDetails::Types::LevelDifficultyType target;
         // The same holds for the enemy range: MinLevel 2 vanishes and only field 2 with the value
         // 4 is written.
         target.MutableRandomFromRange().MinLevel = 2;
         EncounterCombatProto::Types::EnemyEncounterPoolDetails::Types::LevelDifficultyType source;
         source.MutableRandomFromRange().MaxLevel = 4;
         target.MergeFrom(source);
         return Written(target);
     },
     "0a 02 10 04"},
    {"MergeReplacesTheGameplayMemberWhole",
     []
     {
         GenericGameplayProto target;
         target.MutableFaceoff().RefFogGameplay = std::string("a");
         GenericGameplayProto source;
         // Calling the accessor selects the member in the source without content, and this is
         // enough to discard the target's gameplay id.
         source.MutableFaceoff();
         target.MergeFrom(source);
         return Written(target);
     },
     "1a 00"},
};
INSTANTIATE_TEST_SUITE_P(WholeMemberMerge, GoldenRowTable, testing::ValuesIn(kWholeMemberMergeRows), GoldenRowName);

} // namespace
} // namespace Ruvadi::Protos::Gmt::WorldTests
