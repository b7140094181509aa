/*
 * Checks the campaign manager's exact answers on small hand-built campaigns. A test loads
 * templates, often from Story, then progress through SetProgress, and then asks the manager held
 * by the CampaignWorld fixture. The nested lists of a progress record run difficulty, chapter,
 * mission, with 0 for Normal and 1 for Hard. Parameterised suites take their inputs and expected
 * answers from a table of cases. The event tests count or record what the manager sends, and some
 * drive it through channels instead of direct calls.
 */
#include "progression/campaign/CampaignManager.h"

#include "cinematics/api/CinematicEvents.h"
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "progression/api/CampaignEvents.h"
#include "progression/campaign/tests/CampaignWorld.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/tests/StateTestFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Progression::Campaign::Testing
{
namespace
{

// The story of the tests. Chapter 0: A (cinematic), B (encounter, parent A), C (task, parent A), D (encounter,
// parent C); chapter 1: E (encounter, parent D one chapter back), F (reward, parent E). B, D and E exist at Normal
// and Hard.
std::vector<RuvadiGMTProto> Story(std::string visibility = {}, std::string availability = {})
{
    // The two arguments name the campaign's conditions; left empty, they close nothing. Tests
    // address missions by position, so the list order matters: A to D are 0 to 3 in chapter 0, E
    // and F are 0 and 1 in chapter 1.
    return {CampaignTemplate("CA_Story", "Story", std::move(visibility), std::move(availability)),
            ChaptersTemplate("Story", {{{"A", "B", "C", "D"}}, {{"E", "F"}}}),
            MissionTemplate({.Id = "A", .Kind = NodeKind::Cinematic}),
            MissionTemplate({.Id = "B", .Kind = NodeKind::Encounter, .Parents = {{"A", true}}, .Difficulties = 2}),
            MissionTemplate({.Id = "C", .Kind = NodeKind::Task, .Parents = {{"A", true}}}),
            MissionTemplate({.Id = "D", .Kind = NodeKind::Encounter, .Parents = {{"C", true}}, .Difficulties = 2}),
            MissionTemplate({.Id = "E", .Kind = NodeKind::Encounter, .Parents = {{"D", true}}, .Difficulties = 2}),
            MissionTemplate({.Id = "F", .Kind = NodeKind::Reward, .Parents = {{"E", true}}})};
}

ChapterMarks Chapter0(Mark a, Mark b, Mark c, Mark d, bool completed = false)
{
    // The entries stand in the template's mission order. The completed flag is separate from the
    // marks, so a chapter can be marked complete with missions open, or the reverse.
    return {{{"A", a}, {"B", b}, {"C", c}, {"D", d}}, completed};
}

ChapterMarks Chapter1(Mark e, Mark f, bool completed = false)
{
    return {{{"E", e}, {"F", f}}, completed};
}

using CampaignManagerTest = CampaignWorld;

TEST_F(CampaignManagerTest, StoresCampaignsUnderTheirIdWithoutTheLeadingPrefix)
{
    // CA_ROCA_1 holds the prefix twice. Removing just the leading one gives ROCA_1; removing each
    // occurrence would give RO1, which is why that id is asked for below.
    SetTemplates({CampaignTemplate("CA_Story", "Story"), CampaignTemplate("CA_ROCA_1", "Story")});

    const auto& table = Campaigns->GetAllCampaignData();
    ASSERT_EQ(table.size(), 2u);
    std::vector<std::string> ids{table[0].Id, table[1].Id};
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"ROCA_1", "Story"}));
    EXPECT_NE(Campaigns->GetCampaignProtoById("ROCA_1"), nullptr);
    EXPECT_EQ(Campaigns->GetCampaignProtoById("RO1"), nullptr);
}

TEST_F(CampaignManagerTest, KeepsCampaignsTheTemplatesNoLongerHold)
{
    SetTemplates(Story());
    // An empty template set removes nothing: the campaign from the first call must still be found.
    SetTemplates({});

    EXPECT_NE(Campaigns->GetCampaignProtoById("Story"), nullptr);
}

// Four condition names, then the answers expected for them in the same order. In these cases Yes
// names a condition that holds, No one that fails, and Gone one that does not exist.
struct RequirementCase
{
    const char* Name;
    std::string CampaignVisibility;
    std::string CampaignAvailability;
    std::string ChapterVisibility;
    std::string ChapterAvailability;
    bool CampaignVisible;
    bool CampaignAvailable;
    bool ChapterVisible;
    bool ChapterAvailable;
};

class CampaignRequirements : public CampaignWorld, public testing::WithParamInterface<RequirementCase>
{
};

TEST_P(CampaignRequirements, AnswerFromTheirConditions)
{
    const auto& c = GetParam();
    SetTemplates({CampaignTemplate("CA_Story", "Story", c.CampaignVisibility, c.CampaignAvailability),
                  ChaptersTemplate("Story", {{{"A"}, c.ChapterVisibility, c.ChapterAvailability}}),
                  MissionTemplate({.Id = "A", .Kind = NodeKind::Cinematic})});

    EXPECT_EQ(Campaigns->IsCampaignVisible("Story"), c.CampaignVisible);
    EXPECT_EQ(Campaigns->IsCampaignAvailable("Story"), c.CampaignAvailable);
    EXPECT_EQ(Campaigns->IsCampaignChapterVisible("Story", 0), c.ChapterVisible);
    EXPECT_EQ(Campaigns->IsCampaignChapterAvailable("Story", 0, 0), c.ChapterAvailable);
}

// The lambda turns Name into the test's suffix, so names must be unique and use only letters,
// digits or underscores. In the Missing row the chapter stays available although its campaign is
// not, so the chapter query does not take the campaign's answer into account.
INSTANTIATE_TEST_SUITE_P(Cases, CampaignRequirements,
                         testing::Values(RequirementCase{"Empty", "", "", "", "", true, true, true, true},
                                         RequirementCase{"Holding", "Yes", "Yes", "Yes", "Yes", true, true, true, true},
                                         RequirementCase{"Failing", "No", "No", "No", "No", false, false, false, false},
                                         // A requirement naming no condition closes all but the chapter's availability.
                                         RequirementCase{"Missing", "Gone", "Gone", "Gone", "Gone", false, false, false,
                                                         true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CampaignManagerTest, ACampaignNotInTheTableIsNeitherVisibleNorAvailable)
{
    SetTemplates(Story());

    EXPECT_FALSE(Campaigns->IsCampaignVisible("Other"));
    EXPECT_FALSE(Campaigns->IsCampaignAvailable("Other"));
    EXPECT_FALSE(Campaigns->IsCampaignChapterVisible("Other", 0));
    EXPECT_FALSE(Campaigns->IsCampaignChapterAvailable("Other", 0, 0));
    EXPECT_FALSE(Campaigns->IsCampaignMissionAvailable("Other", 0, 0, 0));
}

TEST_F(CampaignManagerTest, MissionAvailabilityIgnoresVisibility)
{
    // Story's first argument is the visibility, so the campaign is hidden but open. A has no
    // parents and no requirement of its own, so nothing else could close it.
    SetTemplates(Story("No"));

    EXPECT_FALSE(Campaigns->IsCampaignVisible("Story"));
    EXPECT_TRUE(Campaigns->IsCampaignMissionAvailable("Story", 0, 0, 0));
}

TEST_F(CampaignManagerTest, AMissionOfAClosedCampaignOrChapterIsNotAvailable)
{
    SetTemplates(Story({}, "No"));
    EXPECT_FALSE(Campaigns->IsCampaignMissionAvailable("Story", 0, 0, 0));

    // This case uses an id of its own, as Story stays in the table after the second load. The
    // campaign is open here, and the chapter's third member, its availability, closes the mission.
    SetTemplates({CampaignTemplate("CA_Shut", "Shut"), ChaptersTemplate("Shut", {{{"A"}, "", "No"}}),
                  MissionTemplate({.Id = "A", .Kind = NodeKind::Cinematic})});
    EXPECT_FALSE(Campaigns->IsCampaignMissionAvailable("Shut", 0, 0, 0));
}

TEST_F(CampaignManagerTest, AMissionsOwnRequirementDecidesAfterItsParents)
{
    // None of the three has parents, so their own requirement is what decides. C's names a
    // condition that does not exist: that closes a mission, where it leaves a chapter available.
    SetTemplates({CampaignTemplate("CA_Story", "Story"), ChaptersTemplate("Story", {{{"A", "B", "C"}}}),
                  MissionTemplate({.Id = "A", .Kind = NodeKind::Cinematic, .Requirement = "Yes"}),
                  MissionTemplate({.Id = "B", .Kind = NodeKind::Task, .Requirement = "No"}),
                  MissionTemplate({.Id = "C", .Kind = NodeKind::Reward, .Requirement = "Gone"})});

    EXPECT_TRUE(Campaigns->IsCampaignMissionAvailable("Story", 0, 0, 0));
    EXPECT_FALSE(Campaigns->IsCampaignMissionAvailable("Story", 0, 1, 0));
    EXPECT_FALSE(Campaigns->IsCampaignMissionAvailable("Story", 0, 2, 0));
    // Past the node's per-difficulty list the mission does not exist.
    EXPECT_FALSE(Campaigns->IsCampaignMissionAvailable("Story", 0, 1, 1));
}

TEST_F(CampaignManagerTest, FindsAParentOneChapterBack)
{
    // E's required parent D is in chapter 0. D is open in the first record, which closes E, and
    // done in the second; no other mark differs.
    SetTemplates(Story());
    SetProgress({ProgressRecord("Story", {{Chapter0(Mark::Done, Mark::Done, Mark::TaskClaimed, Mark::Open),
                                           Chapter1(Mark::Open, Mark::Open)}})});
    EXPECT_FALSE(Campaigns->IsCampaignMissionAvailable("Story", 1, 0, 0));

    SetProgress({ProgressRecord("Story", {{Chapter0(Mark::Done, Mark::Done, Mark::TaskClaimed, Mark::Done),
                                           Chapter1(Mark::Open, Mark::Open)}})});
    EXPECT_TRUE(Campaigns->IsCampaignMissionAvailable("Story", 1, 0, 0));
}

TEST_F(CampaignManagerTest, AParentThatIsNotRequiredNeverBlocks)
{
    // The flag in the parent pair says whether the parent is required. With false, A can stay
    // open: B is available and its parent check passes.
    SetTemplates({CampaignTemplate("CA_Story", "Story"), ChaptersTemplate("Story", {{{"A", "B"}}}),
                  MissionTemplate({.Id = "A", .Kind = NodeKind::Cinematic}),
                  MissionTemplate({.Id = "B", .Kind = NodeKind::Task, .Parents = {{"A", false}}})});
    SetProgress({ProgressRecord("Story", {{{{{"A", Mark::Open}, {"B", Mark::Open}}}}})});

    EXPECT_TRUE(Campaigns->IsCampaignMissionAvailable("Story", 0, 1, 0));
    const auto* mission = Campaigns->GetCampaignMissionData("B");
    ASSERT_NE(mission, nullptr);
    EXPECT_TRUE(Campaigns->IsCampaignMissionParentCompleted("Story", 0, *mission, 0));
}

// Each parent is looked for from the mission's own chapter: a parent found one chapter back does not move the
// search for the next parent.
TEST_F(CampaignManagerTest, LooksForEachParentFromTheMissionsOwnChapter)
{
    // C is in chapter 2. Its required parent B is done one chapter back; C0 is in no chapter and
    // optional, so not finding it must not close C.
    SetTemplates({CampaignTemplate("CA_Story", "Story"), ChaptersTemplate("Story", {{{"A"}}, {{"B"}}, {{"C"}}}),
                  MissionTemplate({.Id = "A", .Kind = NodeKind::Cinematic}),
                  MissionTemplate({.Id = "B", .Kind = NodeKind::Cinematic}),
                  MissionTemplate({.Id = "C", .Kind = NodeKind::Task, .Parents = {{"B", true}, {"C0", false}}})});
    SetProgress({ProgressRecord("Story", {{{{{"A", Mark::Open}}}, {{{"B", Mark::Done}}}, {{{"C", Mark::Open}}}}})});

    EXPECT_TRUE(Campaigns->IsCampaignMissionAvailable("Story", 2, 0, 0));
}

// One node kind with one recorded mark. Encounter is the id without the ENC_ prefix that its
// template carries, and is empty for the kinds that use none.
struct CompletionCase
{
    const char* Name;
    NodeKind Kind;
    std::string Encounter; // an encounter node's encounter
    Mark Recorded;
    bool Complete;
};

class MissionCompletion : public CampaignWorld, public testing::WithParamInterface<CompletionCase>
{
};

TEST_P(MissionCompletion, FollowsTheNodeKindsRule)
{
    const auto& c = GetParam();
    // The rule for an encounter node depends on the encounter: giver refers to a quest giver and
    // completes like a task, while fight refers to a combat and completes on Done.
    RuvadiGMTProto giver;
    giver.TemplateId = "ENC_giver";
    giver.MutableEncounter().SetRefQgQuestGiver("Gavrin");
    RuvadiGMTProto fight;
    fight.TemplateId = "ENC_fight";
    fight.MutableEncounter().SetRefEncoCombat("Street");
    SetTemplates({CampaignTemplate("CA_Story", "Story"), ChaptersTemplate("Story", {{{"A"}}}),
                  MissionTemplate({.Id = "A", .Kind = c.Kind, .EncounterId = c.Encounter}), giver, fight});
    SetProgress({ProgressRecord("Story", {{{{{"A", c.Recorded}}}}})});

    EXPECT_EQ(Campaigns->IsCampaignMissionComplete("Story", 0, 0, 0), c.Complete);
    EXPECT_EQ(Campaigns->IsCampaignMissionCompleteById("Story", 0, "A", 0), c.Complete);
}

// Done is enough for cinematics, rewards and plain fights, and stars alone are not. A task needs
// its reward claimed. An encounter id without a template falls back to the Done rule, and a node
// without kind is not complete even when its record says done.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionCompletion,
    testing::Values(CompletionCase{"CinematicDone", NodeKind::Cinematic, "", Mark::Done, true},
                    CompletionCase{"CinematicOpen", NodeKind::Cinematic, "", Mark::Open, false},
                    CompletionCase{"CinematicStars", NodeKind::Cinematic, "", Mark::Stars, false},
                    CompletionCase{"RewardDone", NodeKind::Reward, "", Mark::Done, true},
                    CompletionCase{"RewardStars", NodeKind::Reward, "", Mark::Stars, false},
                    CompletionCase{"FightDone", NodeKind::Encounter, "fight", Mark::Done, true},
                    CompletionCase{"FightStars", NodeKind::Encounter, "fight", Mark::Stars, false},
                    CompletionCase{"UnknownEncounterDone", NodeKind::Encounter, "gone", Mark::Done, true},
                    // A quest giver's node is complete only once its task's reward is claimed.
                    CompletionCase{"GiverDone", NodeKind::Encounter, "giver", Mark::Done, false},
                    CompletionCase{"GiverUnclaimed", NodeKind::Encounter, "giver", Mark::TaskOpen, false},
                    CompletionCase{"GiverClaimed", NodeKind::Encounter, "giver", Mark::TaskClaimed, true},
                    CompletionCase{"TaskDone", NodeKind::Task, "", Mark::Done, false},
                    CompletionCase{"TaskUnclaimed", NodeKind::Task, "", Mark::TaskOpen, false},
                    CompletionCase{"TaskClaimed", NodeKind::Task, "", Mark::TaskClaimed, true},
                    CompletionCase{"NoKindDone", NodeKind::None, "", Mark::Done, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CampaignManagerTest, AMissionWithoutARecordIsNotComplete)
{
    // There is no SetProgress call, so no record to read: the progress is an empty optional and
    // the completion checks answer false, also for a null progress pointer.
    SetTemplates(Story());

    EXPECT_FALSE(Campaigns->IsCampaignMissionComplete("Story", 0, 0, 0));
    EXPECT_FALSE(Campaigns->GetCampaignMissionProgress("Story", 0, 0, 0).has_value());
    const auto* mission = Campaigns->GetCampaignMissionData("A");
    ASSERT_NE(mission, nullptr);
    EXPECT_FALSE(Campaigns->IsCampaignMissionComplete(nullptr, *mission, 0));
}

TEST_F(CampaignManagerTest, ReadsProgressByPositionAndByMissionId)
{
    SetTemplates(Story());
    SetProgress({ProgressRecord("Story", {{Chapter0(Mark::Done, Mark::Open, Mark::Open, Mark::Open)}})});

    const auto byIndex = Campaigns->GetCampaignMissionProgress("Story", 0, 1, 0);
    ASSERT_TRUE(byIndex.has_value());
    EXPECT_EQ(byIndex->Id, "B");
    const auto byId = Campaigns->GetCampaignMissionProgressById("Story", 0, "B", 0);
    ASSERT_TRUE(byId.has_value());
    EXPECT_EQ(byId->Id, "B");
    // Three ways to miss: position 4 is past D, the last of four; difficulty 1 has no list in this
    // record; E belongs to chapter 1, not 0.
    EXPECT_FALSE(Campaigns->GetCampaignMissionProgress("Story", 0, 4, 0).has_value());
    EXPECT_FALSE(Campaigns->GetCampaignMissionProgress("Story", 0, 0, 1).has_value());
    EXPECT_FALSE(Campaigns->GetCampaignMissionProgressById("Story", 0, "E", 0).has_value());
}

// HasRecord tells a campaign without a record from one whose record has no difficulty lists, since
// Progress is empty for both.
struct FractionCase
{
    const char* Name;
    std::vector<std::vector<ChapterMarks>> Progress; // none: no record
    bool HasRecord;
    float Expected;
};

class FractionComplete : public CampaignWorld, public testing::WithParamInterface<FractionCase>
{
};

TEST_P(FractionComplete, CountsTheListedMissions)
{
    SetTemplates(Story());
    if (GetParam().HasRecord)
        SetProgress({ProgressRecord("Story", GetParam().Progress)});

    EXPECT_FLOAT_EQ(Campaigns->GetFractionCampaignMissionsComplete("Story", 0), GetParam().Expected);
}

// The total comes from the record's entries, not from the template: 3 + 4 = 7 in the last case.
// The flagged chapter counts its 3 although they are open; in the other only A is complete, as C's
// reward is unclaimed and D has just stars, giving 3 + 1 = 4. Chapters without entries give 1, but
// no chapters at all give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FractionComplete,
    testing::Values(FractionCase{"NoRecord", {}, false, 0.0f}, FractionCase{"NoDifficulty", {}, true, 0.0f},
                    FractionCase{"NoChapters", {{}}, true, 0.0f},
                    FractionCase{"ChaptersWithoutMissions", {{ChapterMarks{}, ChapterMarks{}}}, true, 1.0f},
                    // The first chapter marked complete counts its 3 entries; the second has 1 of 4.
                    FractionCase{
                        "FourOfSeven",
                        {{ChapterMarks{{{"A", Mark::Open}, {"B", Mark::Open}, {"C", Mark::Open}}, true},
                          ChapterMarks{
                              {{"A", Mark::Done}, {"B", Mark::Open}, {"C", Mark::TaskOpen}, {"D", Mark::Stars}}}}},
                        true,
                        4.0f / 7.0f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CampaignManagerTest, NextMissionIndexOfAChapter)
{
    SetTemplates({CampaignTemplate("CA_Story", "Story"), ChaptersTemplate("Story", {{{"A", "B", "C", "D", "E"}}}),
                  MissionTemplate({.Id = "A", .Kind = NodeKind::Cinematic}),
                  MissionTemplate({.Id = "B", .Kind = NodeKind::Cinematic}),
                  MissionTemplate({.Id = "C", .Kind = NodeKind::Cinematic}),
                  MissionTemplate({.Id = "D", .Kind = NodeKind::Cinematic}),
                  MissionTemplate({.Id = "E", .Kind = NodeKind::Cinematic})});
    // Index 2 and later share one mark, so each record below is set by two leading marks, the rest
    // and the chapter flag.
    const auto chapter = [](Mark m0, Mark m1, Mark rest, bool completed)
    {
        return ChapterMarks{{{"A", m0}, {"B", m1}, {"C", rest}, {"D", rest}, {"E", rest}}, completed};
    };

    // The flag outranks the marks: with every mission open, a completed chapter still answers its
    // last index, 5 - 1 = 4.
    SetProgress({ProgressRecord("Story", {{chapter(Mark::Open, Mark::Open, Mark::Open, true)}})});
    EXPECT_EQ(Campaigns->GetPlayerNextMissionIdx("Story", 0, 0), 4);
    SetProgress({ProgressRecord("Story", {{chapter(Mark::Done, Mark::Done, Mark::Open, false)}})});
    EXPECT_EQ(Campaigns->GetPlayerNextMissionIdx("Story", 0, 0), 2);
    // Every mission is done but the flag is unset: nothing is left to play, so the answer is -1
    // and not the last index.
    SetProgress({ProgressRecord("Story", {{chapter(Mark::Done, Mark::Done, Mark::Done, false)}})});
    EXPECT_EQ(Campaigns->GetPlayerNextMissionIdx("Story", 0, 0), -1);
}

TEST_F(CampaignManagerTest, ACampaignIsCompleteOnlyWithAChapterElementForEveryChapter)
{
    SetTemplates(Story());
    // The record has one chapter element and Story has two chapters. Chapter 0 is complete by its
    // own flag, yet the campaign is not until the second element exists as well.
    SetProgress({ProgressRecord("Story", {{Chapter0(Mark::Done, Mark::Done, Mark::TaskClaimed, Mark::Done, true)}})});
    EXPECT_FALSE(Campaigns->IsCampaignComplete("Story", 0));
    EXPECT_TRUE(Campaigns->IsCampaignChapterComplete("Story", 0, 0));

    SetProgress({ProgressRecord("Story", {{Chapter0(Mark::Done, Mark::Done, Mark::TaskClaimed, Mark::Done, true),
                                           Chapter1(Mark::Done, Mark::Done, true)}})});
    EXPECT_TRUE(Campaigns->IsCampaignComplete("Story", 0));
    // Difficulty 1 has no list in the record, and a missing list counts as not complete.
    EXPECT_FALSE(Campaigns->IsCampaignComplete("Story", 1));
}

TEST_F(CampaignManagerTest, OffersEveryNormalMissionOfAChapterBeforeItsHardOnes)
{
    SetTemplates(Story());
    SetProgress({ProgressRecord("Story", {{Chapter0(Mark::Open, Mark::Open, Mark::Open, Mark::Open)}})});
    // CampaignReference takes campaign, chapter, mission and difficulty. With nothing done, the
    // first one offered is A.
    EXPECT_EQ(Campaigns->GetActiveCampaignMission("Story"), CampaignReference("Story", 0, 0, 0));

    // The outer list's second element holds the Hard marks, which leave chapter 0 open there after
    // it was finished at Normal.
    SetProgress({ProgressRecord("Story", {{Chapter0(Mark::Done, Mark::Done, Mark::TaskClaimed, Mark::Done, true),
                                           Chapter1(Mark::Open, Mark::Open)},
                                          {Chapter0(Mark::Open, Mark::Open, Mark::Open, Mark::Open)}})});
    // No Hard mission of chapter 0 has its parents complete at Hard (A and C exist at Normal only), so chapter 1's
    // Normal E is next.
    EXPECT_EQ(Campaigns->GetActiveCampaignMission("Story"), CampaignReference("Story", 1, 0, 0));
}

TEST_F(CampaignManagerTest, OffersTheFirstHardMissionWhoseParentsHoldAtHard)
{
    SetTemplates(
        {CampaignTemplate("CA_Story", "Story"), ChaptersTemplate("Story", {{{"A", "B"}}, {{"C"}}}),
         MissionTemplate({.Id = "A", .Kind = NodeKind::Encounter, .Difficulties = 2}),
         MissionTemplate({.Id = "B", .Kind = NodeKind::Encounter, .Parents = {{"A", true}}, .Difficulties = 2}),
         MissionTemplate({.Id = "C", .Kind = NodeKind::Encounter, .Difficulties = 2})});
    // A is done at both difficulties, B only at Normal. B at Hard has its parent complete, and
    // chapter 0's Hard missions come before chapter 1's Normal C, so the answer is chapter 0,
    // mission 1, difficulty 1.
    SetProgress({ProgressRecord("Story", {{{{{"A", Mark::Done}, {"B", Mark::Done}}}, {{{"C", Mark::Open}}}},
                                          {{{{"A", Mark::Done}, {"B", Mark::Open}}}, {{{"C", Mark::Open}}}}})});

    EXPECT_EQ(Campaigns->GetActiveCampaignMission("Story"), CampaignReference("Story", 0, 1, 1));
}

TEST_F(CampaignManagerTest, ACampaignWithEveryMissionPlayedHasNoActiveMission)
{
    SetTemplates({CampaignTemplate("CA_Story", "Story"), ChaptersTemplate("Story", {{{"A"}}}),
                  MissionTemplate({.Id = "A", .Kind = NodeKind::Cinematic})});
    SetProgress({ProgressRecord("Story", {{{{{"A", Mark::Open}}}}})});
    // Shows that the mission was active first, so the empty answers below come from its
    // completion.
    ASSERT_EQ(Campaigns->GetAllActiveCampaignMissions(), (std::vector<CampaignReference>{{"Story", 0, 0, 0}}));

    SetProgress({ProgressRecord("Story", {{{{{"A", Mark::Done}}, true}}})});

    EXPECT_TRUE(Campaigns->GetAllActiveCampaignMissions().empty());
    EXPECT_FALSE(Campaigns->GetActiveCampaignMission("Story").has_value());
}

TEST_F(CampaignManagerTest, AChangedProgressRecordMovesItsCampaignsActiveMission)
{
    SetTemplates(Story());
    SetProgress({ProgressRecord("Story", {{Chapter0(Mark::Open, Mark::Open, Mark::Open, Mark::Open)}})});
    std::vector<Protos::Inventory::RuvadiInventoryItemProto> changed{
        ProgressRecord("Story", {{Chapter0(Mark::Done, Mark::Open, Mark::Open, Mark::Open)}})};
    std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries{State::Testing::Entry(changed[0])};

    // Apply delivers the one changed record, and the test makes no call on the manager for it.
    // With A done, B and C are both unblocked; B comes first, at index 1.
    ASSERT_TRUE(Stage.Apply(std::move(entries)));

    EXPECT_EQ(Campaigns->GetActiveCampaignMission("Story"), CampaignReference("Story", 0, 1, 0));
}

TEST_F(CampaignManagerTest, AMissionWithoutKindDoesNotStopTheRebuild)
{
    // The second argument names the chapters template, so campaign A uses Broken and B uses Story.
    // The second campaign shows that the work goes on after the mission without kind.
    SetTemplates({CampaignTemplate("CA_A", "Broken"), ChaptersTemplate("Broken", {{{"X", "Y"}}}),
                  MissionTemplate({.Id = "X", .Kind = NodeKind::None}),
                  MissionTemplate({.Id = "Y", .Kind = NodeKind::Cinematic}), CampaignTemplate("CA_B", "Story"),
                  ChaptersTemplate("Story", {{{"A"}}}), MissionTemplate({.Id = "A", .Kind = NodeKind::Cinematic})});
    int ready = 0;
    auto listening = Ruvadi::Core::StaticCh<EvtCampaignDataReadyToUse>::Subscribe([&](const EvtCampaignDataReadyToUse&)
                                                                                  { ++ready; });

    SetProgress({ProgressRecord("A", {{{{{"X", Mark::Done}, {"Y", Mark::Open}}}}}),
                 ProgressRecord("B", {{{{{"A", Mark::Open}}}}})});

    EXPECT_TRUE(Campaigns->ProgressReady());
    EXPECT_GE(ready, 1);
    // The mission without kind is never complete, so it stays the current one of its campaign.
    EXPECT_EQ(Campaigns->GetAllActiveCampaignMissions(),
              (std::vector<CampaignReference>{{"A", 0, 0, 0}, {"B", 0, 0, 0}}));
}

TEST_F(CampaignManagerTest, SendsReadyOnceBothArrivalsHappenedAndAfterEachLaterOne)
{
    int ready = 0;
    auto listening = Ruvadi::Core::StaticCh<EvtCampaignDataReadyToUse>::Subscribe([&](const EvtCampaignDataReadyToUse&)
                                                                                  { ++ready; });

    // Progress alone is half of what is needed, so nothing is sent yet. The template sync
    // completes the pair and sends the first event, and each of the two further calls sends one
    // more: 0, 1, 3. Both halves count although this test has loaded no templates so far.
    Campaigns->RebuildActiveMissions();
    EXPECT_EQ(ready, 0);
    Campaigns->SyncTemplates();
    EXPECT_EQ(ready, 1);
    Campaigns->RebuildActiveMissions();
    Campaigns->SyncTemplates();
    EXPECT_EQ(ready, 3);

    // Gives Dispose something to clear; without loaded templates the last two checks would hold
    // anyway.
    SetTemplates(Story());
    Campaigns->Dispose();
    EXPECT_FALSE(Campaigns->TemplatesReady());
    EXPECT_FALSE(Campaigns->ProgressReady());
    EXPECT_TRUE(Campaigns->GetAllCampaignData().empty());
    EXPECT_FALSE(Campaigns->GetActiveCampaignMission("Story").has_value());
}

TEST_F(CampaignManagerTest, HearsTheArrivalsOnTheirChannels)
{
    // Loads the templates into the stage, leaving it to the two events below to make the manager
    // read them.
    Stage.SetTemplates(Story());
    int ready = 0;
    auto listening = Ruvadi::Core::StaticCh<EvtCampaignDataReadyToUse>::Subscribe([&](const EvtCampaignDataReadyToUse&)
                                                                                  { ++ready; });

    Ruvadi::Core::StaticCh<State::EvtGmtReceived>::Send(State::EvtGmtReceived{});
    Ruvadi::Core::StaticCh<State::EvtInventoryReceived>::Send(State::EvtInventoryReceived{});

    EXPECT_EQ(ready, 1);
    EXPECT_EQ(Campaigns->GetActiveCampaignMission("Story"), CampaignReference("Story", 0, 0, 0));
}

TEST_F(CampaignManagerTest, BuildsTheMissionTreeRowsOfTheActiveChapter)
{
    SetTemplates(Story());
    // No campaign is active yet, so there are no rows even with templates loaded.
    EXPECT_TRUE(Campaigns->GetActiveMissionTreePositions().empty());

    // A mission opens a new row when a parent is in the current row. A starts row 0; B has parent
    // A there and opens row 1; C's parent A is no longer in the current row, so C joins B; D's
    // parent C is there, so D opens row 2: {1, 2, 1}.
    Campaigns->SetActiveCampaign("Story", 0);
    EXPECT_EQ(Campaigns->GetActiveMissionTreePositions(), (std::vector<int>{1, 2, 1}));

    Ruvadi::Core::StaticCh<EvtCampaignChapterSelected>::Send(EvtCampaignChapterSelected{.ChapterIdx = 1});
    // E's parent D is not in E's row, and F's parent E is: [E], [F].
    EXPECT_EQ(Campaigns->GetActiveMissionTreePositions(), (std::vector<int>{1, 1}));
    Ruvadi::Core::StaticCh<EvtCampaignChapterSelected>::Send(EvtCampaignChapterSelected{.ChapterIdx = 5});
    EXPECT_TRUE(Campaigns->GetActiveMissionTreePositions().empty());
}

TEST_F(CampaignManagerTest, FollowsTheSelectedDifficultyAndTellsTheScreensOfCinematics)
{
    std::vector<bool> interactable;
    auto listening = Ruvadi::Core::StaticCh<EvtCampaignInteractabilityChanged>::Subscribe(
        [&](const EvtCampaignInteractabilityChanged& e) { interactable.push_back(e.Enabled); });

    Ruvadi::Core::StaticCh<EvtCampaignDifficultyChanged>::Send(EvtCampaignDifficultyChanged{.DifficultyIdx = 1});
    // The order of the sends fixes the expected list: the start gives false and the end gives
    // true. The difficulty change before them sends nothing on this channel.
    Ruvadi::Core::StaticCh<Cinematics::EvtOnCinematicStart>::Send(Cinematics::EvtOnCinematicStart{});
    Ruvadi::Core::StaticCh<Cinematics::EvtOnCinematicEnd>::Send(Cinematics::EvtOnCinematicEnd{});

    EXPECT_EQ(Campaigns->GetActiveCampaignData().DifficultyIdx, 1);
    EXPECT_EQ(interactable, (std::vector<bool>{false, true}));
}

TEST_F(CampaignManagerTest, FindsAMissionsPositionByItsId)
{
    SetTemplates(Story());

    const auto found = Campaigns->GetCampaignDataFromCampaignAndMission("Story", "F");
    ASSERT_TRUE(found.has_value());
    // Positions count within the chapter: F is the second mission of the second chapter, so its
    // place is 1 and 1, not 5.
    EXPECT_EQ(found->ChapterIndex, 1);
    EXPECT_EQ(found->MissionIndex, 1);
    EXPECT_FALSE(Campaigns->GetCampaignDataFromCampaignAndMission("Story", "f").has_value());
    EXPECT_FALSE(Campaigns->GetCampaignDataFromCampaignAndMission("Other", "F").has_value());
    EXPECT_EQ(Campaigns->GetCampaignMissionId("Story", 1, 1), "F");
    EXPECT_EQ(Campaigns->GetCampaignChapterCount("Story"), 2);
    EXPECT_EQ(Campaigns->GetCampaignChapterCount("Other"), 0);
}

// A condition "COND_{id}" that tests the player's level with op against 5.
RuvadiGMTProto LevelCondition(const std::string& id, Protos::Gmt::NumTest::Types::OpEnum op)
{
    // Missions name the condition by id, without COND_. The left side reads an entitlement and the
    // right is the constant 5, so an at-least test reads PlayerLevel >= 5.
    RuvadiGMTProto envelope;
    envelope.TemplateId = "COND_" + id;
    auto& test = envelope.MutableConditional().MutableNumTest();
    test.Left.Mutable().MutableEntitlement().RefEnEntitlementId = "PlayerLevel";
    test.Op = op;
    test.Right.Mutable().SetValue(5);
    return envelope;
}

TEST_F(CampaignManagerTest, GivesTheLevelAMissionAsksAndReadsATestWithoutALevelAsNone)
{
    State::Testing::FixedLevelPlayer player;
    // Declared after player and so destroyed before it: the singleton does not keep a player that
    // is gone.
    const auto playerSwap = Ruvadi::Core::Singleton<State::IPlayerManager>::Temp(player);
    using Op = Protos::Gmt::NumTest::Types::OpEnum;
    SetTemplates({CampaignTemplate("CA_Story", "Story"), ChaptersTemplate("Story", {{{"A", "B", "C"}}}),
                  MissionTemplate({.Id = "A", .Kind = NodeKind::Cinematic, .Requirement = "AtLeast"}),
                  MissionTemplate({.Id = "B", .Kind = NodeKind::Cinematic, .Requirement = "NotFive"}),
                  MissionTemplate({.Id = "C", .Kind = NodeKind::Cinematic}),
                  LevelCondition("AtLeast", Op::OP_GREATER_EQUAL), LevelCondition("NotFive", Op::OP_NOT_EQUAL)});

    EXPECT_EQ(Campaigns->GetMissionConditionalData(*Campaigns->GetCampaignMissionData("A")), std::make_pair(7, 6));
    // Not equal has no level that meets it: no level test, never a failure.
    EXPECT_EQ(Campaigns->GetMissionConditionalData(*Campaigns->GetCampaignMissionData("B")), std::make_pair(-1, -1));
    EXPECT_EQ(Campaigns->GetMissionConditionalData(*Campaigns->GetCampaignMissionData("C")), std::make_pair(-1, -1));
}

TEST_F(CampaignManagerTest, FiltersCampaignsByVisibilityAvailabilityAndType)
{
    // Open has no conditions, Hidden fails its visibility and Shut its availability; Yard is open
    // but of another type. All four share one chapters template.
    SetTemplates({CampaignTemplate("CA_Open", "Story"), CampaignTemplate("CA_Hidden", "Story", "No"),
                  CampaignTemplate("CA_Shut", "Story", {}, "No"),
                  CampaignTemplate("CA_Yard", "Story", {}, {}, Protos::Gmt::CampaignType::QUELLYARD),
                  ChaptersTemplate("Story", {{{"A"}}})});

    auto available = Campaigns->GetAvailableCampaigns();
    std::sort(available.begin(), available.end());
    EXPECT_EQ(available, (std::vector<std::string>{"Open", "Yard"}));
    const auto yards = Campaigns->GetCampaignData(Protos::Gmt::CampaignType::QUELLYARD);
    ASSERT_EQ(yards.size(), 1u);
    EXPECT_EQ(yards[0].Id, "Yard");
    // Open, Hidden and Shut are not of the QUELLYARD type, yet only two come back, so the query by
    // type filters by more than the type.
    EXPECT_EQ(Campaigns->GetCampaignData(Protos::Gmt::CampaignType::PLAYER_STORY).size(), 2u);
}

} // namespace
} // namespace Ruvadi::Progression::Campaign::Testing
