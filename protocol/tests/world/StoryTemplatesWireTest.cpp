// Golden bytes of the story templates: cinematics and branching dialogue, campaigns, player experience queues,
// tutorials and landing screens.

#include "protocol/tests/WireTest.h"
#include "protocol/world/Campaign.msg.h"
#include "protocol/world/CampaignChapters.msg.h"
#include "protocol/world/CampaignConfigValues.msg.h"
#include "protocol/world/CampaignMission.msg.h"
#include "protocol/world/CineBranchingDialogue.msg.h"
#include "protocol/world/Cinematic.msg.h"
#include "protocol/world/LandingScreen.msg.h"
#include "protocol/world/PlayerExperienceQueue.msg.h"
#include "protocol/world/Tutorial2.msg.h"

#include <cstdint>
#include <limits>

namespace Ruvadi::Protos::Gmt::WorldTests
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Two rules meet in this table. A different oneof member on the wire discards the earlier one,
// while the same member read twice is merged field by field: 08 01 followed by 08 02 gives 2, and
// 08 02 followed by an empty notice keeps 2, because an absent field overwrites nothing.
const GoldenRow kCinematicRows[] = {
    {"LaterNoticeReplacesTheEarlierKind",
     []
     {
         // Field 4 arrives empty and field 5 follows with key 1. The two are different kinds of
         // notice, so nothing of the first remains.
         const auto option = ParseHex<CineOptionProto>("22 00 2a 02 08 01");
         EXPECT_EQ(option.TypeCase(), CineOptionProto::TypeOneofCase::RewardNotif);
         EXPECT_EQ(static_cast<std::int32_t>(option.RewardNotif().Type), 1);
         return Written(option);
     },
     "2a 02 08 01"},
    {"RewardNoticeReadTwiceMergesSecondKeyWins",
     [] { return Written(ParseHex<CineOptionProto>("2a 02 08 01 2a 02 08 02")); }, "2a 02 08 02"},
    {"RewardNoticeReadTwiceKeepsKeyWhenSecondIsZero",
     [] { return Written(ParseHex<CineOptionProto>("2a 02 08 02 2a 00")); }, "2a 02 08 02"},
    {"ClearingTheNoticeDropsIt",
     []
     {
         CineOptionProto option;
         option.MutableCrucialDecisionNotif().Key = "k";
         // Clearing resets the case as well as the content. Emptying the key alone would leave the
         // member selected, and it would still be written with length zero.
         option.ClearType();
         EXPECT_EQ(option.TypeCase(), CineOptionProto::TypeOneofCase::None);
         return Written(option);
     },
     ""},
    {"NoticeKeyOutsideTheEnumKeepsItsNumber",
     []
     {
         // The value 5 must not fall back to DEFAULT, which is zero: the field would then
         // disappear from the output.
         const auto notice = ParseHex<RewardNotification>("08 05");
         EXPECT_NE(notice.Type, NotificationLocaleKey::DEFAULT);
         return Written(notice);
     },
     "08 05"},
    {"DecisionSegmentIsUnsignedThirtyTwoBits",
     []
     {
         CineDecisionProto decision;
         // 32 set bits fill four bytes of seven bits and leave four for the last, 0f. A signed
         // field holding the same bits would be -1 and take ten bytes.
         decision.ReadonlySegment = std::numeric_limits<std::uint32_t>::max();
         return Written(decision);
     },
     "18 ff ff ff ff 0f"},
    {"OptionNextSegmentIsUnsignedThirtyTwoBits",
     []
     {
         // The reading side of the same limit: the value must come back as the unsigned maximum
         // and not as a negative segment number.
         const auto option = ParseHex<CineOptionProto>("18 ff ff ff ff 0f");
         EXPECT_EQ(option.ReadonlyNextSegment, std::numeric_limits<std::uint32_t>::max());
         return Written(option);
     },
     "18 ff ff ff ff 0f"},
    {"EmptyCinematicWritesNothing", [] { return Written(CinematicExperience{}); }, ""},
    {"CinematicIdIsTagTwentySix",
     []
     {
         CinematicExperience cinematic;
         // Tag 26 is hex 1a, field 3 with a length-prefixed value. The environment name follows in
         // field 4 with its length of 7.
         cinematic.U3DRefCinematic = std::string("c");
         cinematic.U3DRefEnvironment = "scene_x";
         return Written(cinematic);
     },
     "1a 01 63 22 07 73 63 65 6e 65 5f 78"},
    {"ChoiceRecord",
     []
     {
         ChoiceSelected choice;
         choice.DecisionId = std::string("d");
         choice.OptionId = std::string("o");
         return Written(choice);
     },
     "0a 01 64 12 01 6f"},
};
INSTANTIATE_TEST_SUITE_P(CinematicTemplates, GoldenRowTable, testing::ValuesIn(kCinematicRows), GoldenRowName);

const GoldenRow kCampaignRows[] = {
    {"StarCutoffsArePacked",
     []
     {
         CampaignConfigValuesProto config;
         // Packed floats share one tag and one length: 4 bytes for a single value, with 0.5F as
         // 3f000000 in little-endian order. Each list has its own field.
         config.StarMinHealthCutoff = {0.5F};
         config.StarMaxDamageCutoff = {1.0F};
         return Written(config);
     },
     "0a 04 00 00 00 3f 12 04 00 00 80 3f"},
    {"UnpackedCutoffsAreAppended",
     []
     {
         // The input mixes both encodings of field 1: tag 0d brings one bare float, tag 0a a
         // packed block. The values are collected in the order they arrive, 0.5, 1.0 and 2.0, and
         // written as one packed block of 12 bytes.
         const auto config = ParseHex<CampaignConfigValuesProto>("0d 00 00 00 3f 0a 04 00 00 80 3f 0d 00 00 00 40");
         EXPECT_EQ(config.StarMinHealthCutoff, (std::vector<float>{0.5F, 1.0F, 2.0F}));
         return Written(config);
     },
     "0a 0c 00 00 00 3f 00 00 80 3f 00 00 00 40"},
    {"ChapterMissionsOneFieldEach",
     []
     {
         CampaignChapter chapter;
         // Strings cannot be packed, so each mission repeats the tag 2a.
         chapter.RefCamMission = {"a", "b"};
         return Written(chapter);
     },
     "2a 01 61 2a 01 62"},
    {"MissionWithOnlyANodeWritesOnlyIt",
     []
     {
         CampaignMissionProto mission;
         // Selecting the reward node is visible in the output even though the node has no content;
         // all other fields are at their defaults and stay silent.
         mission.MutableReward();
         return Written(mission);
     },
     "1a 00"},
    {"MergeTakesTheSourceNodeOfAnotherKind",
     []
     {
         // The kinds differ here, so the encounter and its difficulty are dropped and the task
         // from the source takes over. On the wire, by contrast, two nodes of one kind are
         // combined, and their difficulty lists are joined in the order read.
         CampaignMissionProto target;
         target.MutableEncounter().EncounterDifficulty.emplace_back().RefEncEncounter = "a";
         CampaignMissionProto source;
         source.MutableTask().TaskDifficulty.emplace_back();
         target.MergeFrom(source);
         EXPECT_EQ(target.NodeTypeCase(), CampaignMissionProto::NodeTypeOneofCase::Task);
         return Written(target);
     },
     "22 02 0a 00"},
    {"NodeReadTwiceOfTheSameKindMerges",
     [] { return Written(ParseHex<CampaignMissionProto>("12 05 0a 03 12 01 61 12 05 0a 03 12 01 62")); },
     "12 0a 0a 03 12 01 61 0a 03 12 01 62"},
    {"NodeOfAnotherKindOnTheWireReplaces",
     [] { return Written(ParseHex<CampaignMissionProto>("12 05 0a 03 12 01 61 22 00")); }, "22 00"},
    {"NormalDifficultyIsNotWritten", [] { return Written(EncounterDifficulty{}); }, ""},
    {"HardDifficulty",
     []
     {
         RewardDifficulty difficulty;
         // Hard is 1. The normal level is the zero value and leaves no trace, so an empty record
         // means normal difficulty.
         difficulty.Difficulty = Inventory::Difficulty::Hard;
         return Written(difficulty);
     },
     "08 01"},
    {"PlayerStoryIsNotWritten", [] { return Written(CampaignProto{}); }, ""},
    {"SecondCampaignList",
     []
     {
         CampaignProto campaign;
         // QUELLYARD is 1, whereas a campaign left at its default type is written as nothing.
         campaign.CampaignType = CampaignType::QUELLYARD;
         return Written(campaign);
     },
     "08 01"},
};
INSTANTIATE_TEST_SUITE_P(CampaignTemplates, GoldenRowTable, testing::ValuesIn(kCampaignRows), GoldenRowName);

using Step = PlayerExperienceStepProto;
using PopupType = ScreenTransitionProto::Types::PopupType;

// Members of a oneof are written whenever they are selected, even if empty, since the tag alone
// says which kind of step it is. Repeated on the wire, a step of one kind is merged: a screen id
// from the first record and a popup type from the second end up in one record of 5 bytes.
const GoldenRow kExperienceQueueRows[] = {
    {"EmptyEncounterMemberSelectsItsKind",
     []
     {
         Step step;
         step.SetRefEncEncounter("");
         // The reading side has to agree: a zero-length field 11 must still select the encounter.
         // If it were taken for unset, the step would lose its kind.
         EXPECT_EQ(ParseHex<Step>("5a 00").TypeCase(), Step::TypeOneofCase::RefEncEncounter);
         return Written(step);
     },
     "5a 00"},
    {"EmptySpawnEncounterMemberSelectsItsKind",
     []
     {
         Step step;
         // Field 12 is a second string member of the same oneof. With both empty, only the tag
         // separates 62 00 from 5a 00.
         step.SetRefEncSpawnEncounter("");
         return Written(step);
     },
     "62 00"},
    {"EmptyTutorialMemberSelectsItsKind",
     []
     {
         Step step;
         step.SetRefTutoTutorial("");
         EXPECT_EQ(ParseHex<Step>("72 00").TypeCase(), Step::TypeOneofCase::RefTutoTutorial);
         return Written(step);
     },
     "72 00"},
    {"PresentNueInfoWithFalseFlagsIsWritten",
     []
     {
         PlayerExperienceQueueProto queue;
         // Mutable makes the message present. Its false flags write nothing themselves, but the
         // empty record still sets this queue apart from one without the message.
         queue.NueInfo.Mutable();
         return Written(queue);
     },
     "42 00"},
    {"AbsentNueInfoIsNotWritten", [] { return Written(PlayerExperienceQueueProto{}); }, ""},
    {"NegativePriorityIsTenBytes",
     []
     {
         PlayerExperienceQueueProto queue;
         // Signed varints are extended to 64 bits, so a negative priority costs ten value bytes.
         queue.Priority = -1;
         return Written(queue);
     },
     "10 ff ff ff ff ff ff ff ff ff 01"},
    {"StepTypeReadTwiceOfTheSameKindMerges", [] { return Written(ParseHex<Step>("52 03 0a 01 61 52 02 10 03")); },
     "52 05 0a 01 61 10 03"},
    {"AliasPrompt",
     []
     {
         Step step;
         // The prompt is field 16, the first number whose tag needs two bytes, and ALIAS_NAMING is
         // 1 in its field 1.
         step.MutableGenericPrompt().PromptType = Step::Types::GenericPromptProto::Types::PromptType::ALIAS_NAMING;
         return Written(step);
     },
     "82 01 02 08 01"},
};
INSTANTIATE_TEST_SUITE_P(ExperienceQueueTemplates, GoldenRowTable, testing::ValuesIn(kExperienceQueueRows),
                         GoldenRowName);

// The resolution condition and the display type are oneofs, so even a false flag or an empty
// message is written once selected. For the display type, two records of the same kind on the wire
// are merged and different kinds displace each other.
const GoldenRow kTutorialRows[] = {
    {"AnyUiInteractionFalseIsWritten",
     []
     {
         Tutorial2Proto step;
         // A plain false flag would be left out, but as a oneof member it has to be written, or
         // the reader would see a tutorial step without a resolution condition.
         step.SetAnyUiInteraction(false);
         EXPECT_EQ(ParseHex<Tutorial2Proto>("a0 01 00").ResolutionCondCase(),
                   Tutorial2Proto::ResolutionCondOneofCase::AnyUiInteraction);
         return Written(step);
     },
     "a0 01 00"},
    {"InputBlockerFalseIsWritten",
     []
     {
         Tutorial2Proto step;
         // Selected with false, field 22 still takes three bytes: b0 01 for the tag and 00 for the
         // value.
         step.SetInputBlockerInteraction(false);
         return Written(step);
     },
     "b0 01 00"},
    {"UiInteractionUsesTwoByteTag",
     []
     {
         Tutorial2Proto step;
         step.MutableUiInteraction();
         return Written(step);
     },
     "82 01 00"},
    {"SpecificUiInteractionUsesTwoByteTag",
     []
     {
         Tutorial2Proto step;
         // The message is empty, so the output is the two-byte tag of field 21 and a zero length.
         step.MutableSpecificUiInteraction();
         return Written(step);
     },
     "aa 01 00"},
    {"MapEntityInteractionUsesTwoByteTag",
     []
     {
         Tutorial2Proto step;
         step.SetMapEntityInteraction("e");
         return Written(step);
     },
     "ba 01 01 65"},
    {"ListIndexZeroIsWritten",
     []
     {
         SpecificUIInteraction interaction;
         // Index zero refers to the first entry and has to stay distinct from no index at all. The
         // setter selects the member, so 18 00 is written where an untouched interaction gives no
         // bytes.
         interaction.SetListIndex(0);
         EXPECT_EQ(ParseHex<SpecificUIInteraction>("18 00").ContextCase(),
                   SpecificUIInteraction::ContextOneofCase::ListIndex);
         return Written(interaction);
     },
     "18 00"},
    {"UnsetListIndexWritesNothing", [] { return Written(SpecificUIInteraction{}); }, ""},
    {"LastDisplayMemberWins",
     []
     {
         // Field 11 comes first and field 16 second, both empty; the case is decided by order
         // alone.
         const auto step = ParseHex<Tutorial2Proto>("5a 00 82 01 00");
         EXPECT_EQ(step.DisplayTypeCase(), Tutorial2Proto::DisplayTypeOneofCase::UiInteraction);
         return Written(step);
     },
     "82 01 00"},
    {"DisplayMemberReadTwiceMerges", [] { return Written(ParseHex<Tutorial2Proto>("82 01 02 08 01 82 01 02 12 00")); },
     "82 01 04 08 01 12 00"},
    {"ArrowDirectionAndOffset",
     []
     {
         Arrow arrow;
         // ARROW_UP is 1, so it is written; the offset follows in field 4. Offsets left at zero do
         // not appear.
         arrow.Direction = Arrow::Types::Direction::ARROW_UP;
         arrow.YOffset = 5;
         return Written(arrow);
     },
     "08 01 20 05"},
    {"NextTutorialByName",
     []
     {
         CompletionAction action;
         // Three levels are created by one chain of calls. Lengths count from the inside out: "n"
         // takes 3 bytes with its tag and length, and wrapping that adds 2 more, which gives 5 for
         // the outermost record.
         action.MutableActionNextTutorial().MutableTutorialId().RefTutTutorialId = std::string("n");
         return Written(action);
     },
     "0a 05 12 03 0a 01 6e"},
};
INSTANTIATE_TEST_SUITE_P(TutorialTemplates, GoldenRowTable, testing::ValuesIn(kTutorialRows), GoldenRowName);

const GoldenRow kLandingScreenRows[] = {
    {"ExperienceQueueUsesTwoByteTag",
     []
     {
         LandingScreenProto screen;
         screen.SetRefPeqPlayerExperienceQueue("q");
         return Written(screen);
     },
     "a2 01 01 71"},
    {"EmptyStartScreenIsWritten",
     []
     {
         LandingScreenProto screen;
         screen.SetRefSciScreenStart("");
         // An empty screen id still selects a starting type when read, so code must look at the
         // case and not at whether the string is empty.
         EXPECT_EQ(ParseHex<LandingScreenProto>("12 00").StartingTypeCase(),
                   LandingScreenProto::StartingTypeOneofCase::RefSciScreenStart);
         return Written(screen);
     },
     "12 00"},
    {"LastStartingMemberWins", [] { return Written(ParseHex<LandingScreenProto>("12 01 61 3a 01 62")); }, "3a 01 62"},
    {"TriggerListsReadTwiceAreConcatenated",
     [] { return Written(ParseHex<LandingScreenProto>("72 02 0a 00 72 02 0a 00")); }, "72 04 0a 00 0a 00"},
    {"MergeCombinesRewardRequestsFieldByField",
     []
     {
         LandingScreenProto target;
         // The reward box is an ordinary message field and not a oneof member, so merging goes
         // into it: the id "a" from the target and the 2 picks from the source are both kept.
         target.RewardBox.Mutable().RefRbRewardBoxId = std::string("a");
         LandingScreenProto source;
         source.RewardBox.Mutable().NumberOfPicks = 2;
         target.MergeFrom(source);
         return Written(target);
     },
     "1a 05 0a 01 61 10 02"},
    {"TheFourOneofsAreIndependent",
     []
     {
         // Each setter belongs to a different oneof, so none clears another. All four members
         // appear, in fields 2, 6, 11 and 13; moving one of them into a neighbouring oneof would
         // make a value disappear here.
         LandingScreenProto screen;
         screen.SetRefSciScreenStart("s");
         screen.SetRefCondCondition("c");
         screen.SetRefEncEncounter("e");
         screen.SetDeeplinkUrl("d");
         return Written(screen);
     },
     "12 01 73 32 01 63 5a 01 65 6a 01 64"},
};
INSTANTIATE_TEST_SUITE_P(LandingScreenTemplates, GoldenRowTable, testing::ValuesIn(kLandingScreenRows), GoldenRowName);

} // namespace
} // namespace Ruvadi::Protos::Gmt::WorldTests
