/*
 * Checks how the quest giver manager limits, completes and requests quests, using held inventory
 * records, quest templates and a scripted RPC channel. The limit cases store a configuration and
 * records, then ask the manager and count the warnings it logs. Completion and progress are read
 * from the records together with the templates. For the requests, Script() sets up the next answer
 * before the call is made, and the tests look at which callback ran or at the bytes that were
 * sent.
 */
#include "state/QuestGiverManager.h"

#include "core/LogGroup.h"
#include "core/tests/LogCapture.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "state/tests/RulesFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{
namespace
{

namespace Rpc = Protos::Rpc;
using Kind = IQuestGiverManager::SourceKind;

// The manager's warnings are checked: its group shows them.
const Core::LogGroup& s_questLog = Core::LogGroup::Create("manager.quest_giver_manager", Core::LogLevel::Warning);

// Calling the Mutable accessor is enough to select the kind of source; the message inside stays at
// its defaults.
Common::EncounterSource Spawn()
{
    Common::EncounterSource source;
    source.MutableSpawn();
    return source;
}

Common::EncounterSource Daily()
{
    Common::EncounterSource source;
    source.MutableDaily();
    return source;
}

// Stores the names exactly as given, without changing their case. The case with the key "Spawn"
// depends on this to show that only "SPAWN" is looked up.
RuvadiGMTProto Limits(std::vector<std::pair<std::string, int>> limits)
{
    return Envelope("QC_QuestConfigValues",
                    [&](RuvadiGMTProto& e)
                    {
                        for (const auto& [name, limit] : limits)
                            e.MutableQuestConfig().MaxQuests.Set(name, limit);
                    });
}

using QuestGiverManagerTest = RulesPlayer;

// The names serve as keys of the configured limits, so they must match to the letter. Kinds of
// several words run together without an underscore, as in "FACTIONBASE".
TEST_F(QuestGiverManagerTest, SourceNamesAreTheKindsInCapitals)
{
    const std::vector<std::pair<Kind, std::string>> rows = {
        {Kind::None, "NONE"},
        {Kind::Spawn, "SPAWN"},
        {Kind::Daily, "DAILY"},
        {Kind::Campaign, "CAMPAIGN"},
        {Kind::FactionBase, "FACTIONBASE"},
        {Kind::LandingScreen, "LANDINGSCREEN"},
        {Kind::PlayerExperienceQueue, "PLAYEREXPERIENCEQUEUE"},
    };
    for (const auto& [kind, name] : rows)
        EXPECT_EQ(QuestGiverManager::SourceName(kind), name);
}

// One configuration with the held quests and what the manager should answer for Source. Max alone
// does not settle Reached: -1 is returned both for a configured "no limit", which is never
// reached, and for a missing entry, which accepts no quest.
struct LimitCase
{
    const char* Name;
    std::vector<std::pair<std::string, int>> Limits;
    std::vector<RuvadiInventoryItemProto> Held;
    Kind Source;
    bool Reached;
    int Max;
    bool Warned;
};

class QuestLimits : public RulesWorld, public testing::WithParamInterface<LimitCase>
{
};

TEST_P(QuestLimits, CountTheHeldQuestsOfTheSourceAgainstItsLimit)
{
    const auto& c = GetParam();
    auto templates = RulesTemplates();
    templates.push_back(Limits(c.Limits));
    SetTemplates(templates);
    Hold(c.Held);
    // Opened after the set-up, so that just the warnings of the two queries below are counted.
    Core::Testing::LogCapture capture;
    EXPECT_EQ(Quests->HasReachedMaxQuests(c.Source), c.Reached);
    EXPECT_EQ(Quests->GetMaxQuestsOfSource(c.Source), c.Max);
    // The count covers both queries together, so a source without a usable limit warns once and
    // not once per query.
    EXPECT_EQ(capture.Containing("The max number of quests has not been set for source: ").size(), c.Warned ? 1u : 0u);
}

// With a limit of 2, quest A and the ignored B count as 1, which leaves a slot free; adding C
// makes it 2, and the limit is reached. A limit of 0 is reached with nothing held and is warned
// about like a missing one, though its own value is returned.
INSTANTIATE_TEST_SUITE_P(
    Sources, QuestLimits,
    testing::Values(
        LimitCase{"TwoSpawnsOneIgnored",
                  {{"SPAWN", 2}},
                  {QuestRecord("A", 0, Spawn()), QuestRecord("B", 0, Spawn(), true)},
                  Kind::Spawn,
                  false,
                  2,
                  false},
        LimitCase{"ThirdSpawnWithoutTheFlag",
                  {{"SPAWN", 2}},
                  {QuestRecord("A", 0, Spawn()), QuestRecord("B", 0, Spawn(), true), QuestRecord("C", 0, Spawn())},
                  Kind::Spawn,
                  true,
                  2,
                  false},
        LimitCase{"OtherSourcesDoNotCount",
                  {{"SPAWN", 1}},
                  {QuestRecord("A", 0, Daily()), QuestRecord("B", 0)},
                  Kind::Spawn,
                  false,
                  1,
                  false},
        LimitCase{"NoLimitForNegative",
                  {{"DAILY", -1}},
                  {QuestRecord("A", 0, Daily()), QuestRecord("B", 0, Daily())},
                  Kind::Daily,
                  false,
                  -1,
                  false},
        LimitCase{"ZeroAcceptsNone", {{"CAMPAIGN", 0}}, {}, Kind::Campaign, true, 0, true},
        LimitCase{"MissingAcceptsNone", {{"SPAWN", 2}}, {}, Kind::Campaign, true, -1, true},
        LimitCase{"MixedCaseKeyIsNoSource", {{"Spawn", 5}}, {}, Kind::Spawn, true, -1, true},
        LimitCase{"RecordsWithoutSourceCountAsNone", {{"NONE", 1}}, {QuestRecord("A", 0)}, Kind::None, true, 1, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Having no configuration at all differs from having one that lacks the source: here no limit is
// reached, whereas a missing entry counts as reached. Each of the two queries logs its own
// message, hence 2.
TEST_F(QuestGiverManagerTest, WithoutTheConfigurationNoLimitIsReachedAndNoneIsKnown)
{
    Core::Testing::LogCapture capture;
    EXPECT_FALSE(Quests->HasReachedMaxQuests(Spawn()));
    EXPECT_EQ(Quests->GetMaxQuestsOfSource(Kind::Spawn), -1);
    EXPECT_EQ(capture.Containing("Quest config GMT is null. Could not retrieve max quests data.").size(), 2u);
}

TEST_F(QuestGiverManagerTest, AQuestIsCompleteFromItsTemplatesTaskThreshold)
{
    // The fixture's own record for "AceQuest" stands at 2, one short of the threshold. Holding a
    // record with progress 3 then completes the quest, so reaching the threshold is enough.
    EXPECT_FALSE(Quests->IsQuestComplete("AceQuest")) << "progress 2 of 3";
    Hold({QuestRecord("AceQuest", 3)});
    EXPECT_TRUE(Quests->IsQuestComplete("AceQuest"));
    Hold({Record(
        [](RuvadiInventoryItemProto& item)
        {
            auto& quest = item.MutableQuestGiverItem();
            quest.Id = "AceQuest";
            quest.RefTaTaskProto = "SomeOtherTask"; // not read: the template's task decides
            quest.Progress = 3;
        })});
    EXPECT_TRUE(Quests->IsQuestComplete("AceQuest"));
    // No record: not complete, but the templates must still exist.
    auto templates = RulesTemplates();
    templates.push_back(
        Envelope("QG_Unheld", [](RuvadiGMTProto& e) { e.MutableQuestGiver().RefTaTaskProto = "Collect"; }));
    SetTemplates(templates);
    EXPECT_FALSE(Quests->IsQuestComplete("Unheld"));
    // An unknown template throws although there is no record to judge, so a caller cannot take
    // "not complete" as the answer for a mistyped id.
    EXPECT_THROW((void)Quests->IsQuestComplete("NoTemplate"), StateNotFoundError);
}

TEST_F(QuestGiverManagerTest, QuestsInProgressAndIgnoredOnTheSlotCount)
{
    // Added next to the fixture's "AceQuest", which stays held: the list at the end has both.
    Hold({QuestRecord("Side", 0, Spawn(), true)});
    EXPECT_TRUE(Quests->IsQuestInProgress("AceQuest"));
    // An empty or unknown id is simply not in progress; unlike IsQuestComplete, this query does
    // not ask for a template.
    EXPECT_FALSE(Quests->IsQuestInProgress(""));
    EXPECT_FALSE(Quests->IsQuestInProgress("Other"));
    EXPECT_TRUE(Quests->IsQuestIgnoredOnSlotCount("Side"));
    EXPECT_FALSE(Quests->IsQuestIgnoredOnSlotCount("AceQuest"));
    EXPECT_FALSE(Quests->IsQuestIgnoredOnSlotCount(""));
    EXPECT_FALSE(Quests->IsQuestIgnoredOnSlotCount("Other"));
    std::vector<std::string> ids;
    for (const auto& quest : Quests->GetAllQuestGiverItemProtos())
        ids.push_back(quest.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"AceQuest", "Side"}));
}

// What one request's callbacks saw.
struct Outcome
{
    std::vector<std::string> Calls;
};

// The ways a request can end: a reply with success, a reply with another status, a call that fails
// after it was sent, and a call that is refused before it is sent.
enum class Answer
{
    Success,
    OtherStatus,
    CallFails,
    NotSent,
};

// Prepares the next request and so has to run before it. Each of the settings is written every
// time, which keeps a failure or refusal from an earlier round from leaking into the next.
template <class Reply> void Script(ScriptedRpc& rpc, Answer answer)
{
    Reply reply;
    reply.Status = answer == Answer::Success ? Protos::StatusCode::SUCCESS : Protos::StatusCode::ERR;
    rpc.NextReply = reply.ToByteArray();
    rpc.NextFails = answer == Answer::CallFails;
    rpc.RefuseToSend = answer == Answer::NotSent;
}

TEST_F(QuestGiverManagerTest, RepliesReachOnlyTheMatchingCallback)
{
    // The last three answers must look the same to the caller: the failure callback runs once, and
    // the success callback does not run.
    for (const auto answer : {Answer::Success, Answer::OtherStatus, Answer::CallFails, Answer::NotSent})
    {
        const bool success = answer == Answer::Success;
        Outcome outcome;
        Script<Rpc::AddQuestGiverTaskResponseProto>(Rpc, answer);
        Quests->AddQuestGiverToPlayer(
            "AceQuest", Spawn(), [&](const Rpc::AddQuestGiverTaskResponseProto&) { outcome.Calls.push_back("added"); },
            [&] { outcome.Calls.push_back("add failed"); });
        // Set up again for each request, because the replies are of different message types.
        Script<Rpc::RemoveQuestGiverTaskResponseProto>(Rpc, answer);
        Quests->RemoveQuestGiverFromPlayer(
            "AceQuest",
            [&](const Rpc::RemoveQuestGiverTaskResponseProto&, const std::string& id)
            { outcome.Calls.push_back("removed " + id); },
            [&] { outcome.Calls.push_back("remove failed"); });
        Script<Rpc::ClaimQuestGiverRewardResponseProto>(Rpc, answer);
        Quests->ClaimQuestReward(
            "AceQuest",
            [&](const Rpc::ClaimQuestGiverRewardResponseProto&, const std::string& id)
            { outcome.Calls.push_back("claimed " + id); },
            [&] { outcome.Calls.push_back("claim failed"); });
        // Comparing the whole list checks the order too, and would show a callback that ran twice
        // or both callbacks of one request.
        EXPECT_EQ(outcome.Calls, success ? (std::vector<std::string>{"added", "removed AceQuest", "claimed AceQuest"})
                                         : (std::vector<std::string>{"add failed", "remove failed", "claim failed"}))
            << static_cast<int>(answer);
        // Missing callbacks are skipped.
        Quests->AddQuestGiverToPlayer("AceQuest", Spawn(), {}, {});
    }
}

TEST_F(QuestGiverManagerTest, RequestsCarryTheirFields)
{
    Quests->AddQuestGiverToPlayer("FixtureQuest", Spawn(), {}, {});
    Quests->RemoveQuestGiverFromPlayer("Q1", {}, {});
    Quests->ClaimQuestReward("Q2", {}, {});
    // Stops the test here if a request is missing, as the lines below index the list. The requests
    // are recorded in the order in which they were sent.
    ASSERT_EQ(Rpc.Requests.size(), 3u);
    const auto add = Rpc::AddQuestGiverTaskRequestProto::ParseFrom(Rpc.Requests[0].Bytes);
    ASSERT_TRUE(add);
    EXPECT_EQ(add->EncounterId, "FixtureQuest");
    // The source travels as the selected kind, so the case is compared and not the content, which
    // Spawn() leaves empty.
    EXPECT_EQ(add->Source.Get().SourceTypeCase(), Kind::Spawn);
    EXPECT_EQ(Rpc::RemoveQuestGiverTaskRequestProto::ParseFrom(Rpc.Requests[1].Bytes)->QuestItemId, "Q1");
    EXPECT_EQ(Rpc::ClaimQuestGiverRewardRequestProto::ParseFrom(Rpc.Requests[2].Bytes)->QuestItemId, "Q2");
}

} // namespace
} // namespace Ruvadi::State::Testing
