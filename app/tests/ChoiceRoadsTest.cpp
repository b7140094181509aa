// The player's choices on the app's road: a quest added, played by the fake server's push and claimed; the limit
// that stops a quest before anything is sent; a reality switch that succeeds and one that fails (a failed choice
// fails the run, its last line naming the step).

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "roads/activities/QuestRoad.h"
#include "roads/base/RoadSteps.h"
#include "state/api/IQuestGiverManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Gives each test its own data folder, named after the running test, so the world that the fake
// server keeps cannot leak from one test into another.
class ChoiceRoads : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dataDir = Testing::FreshDataDir(std::string("ruvadi-choice-roads-") +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(m_dataDir); }

    // The guest login gives the run a session, which the quest and reality steps need; each test
    // then adds only its own choice.
    [[nodiscard]] AppOptions Options() const
    {
        AppOptions options;
        options.DataDir = m_dataDir.string();
        options.Login = "guest";
        return options;
    }

    // The lines of the capture that contain one of texts, in their order.
    static std::vector<std::string> Lines(const Core::Testing::LogCapture& capture, std::vector<std::string> texts)
    {
        std::vector<std::string> found;
        // The outer loop runs over the log, so the result keeps log order whatever the order of
        // texts. Each match is cut to start at the text found, which drops the level and channel:
        // "E [app] step quest failed: quest NoSuchQuest: add failed; ..." becomes "quest
        // NoSuchQuest: add failed; ...". A line holding two of the texts would be added twice.
        for (const auto& line : capture.Texts())
            for (const auto& text : texts)
                if (line.find(text) != std::string::npos)
                    found.push_back(line.substr(line.find(text)));
        return found;
    }

private:
    std::filesystem::path m_dataDir;
};

TEST_F(ChoiceRoads, AQuestIsAddedPlayedByAPushAndClaimed)
{
    auto options = Options();
    options.Quest = "FixtureQuest";
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(options).Run(), 0);
    // The comparison covers the whole list in order, so a repeated, missing or extra quest line
    // fails the test as much as a wrong one.
    EXPECT_EQ(Lines(capture, {"quest FixtureQuest: "}),
              (std::vector<std::string>{"quest FixtureQuest: limit 0 of 2", "quest FixtureQuest: added",
                                        "quest FixtureQuest: progress 3 of 3", "quest FixtureQuest: complete",
                                        "quest FixtureQuest: claimed, rewards FixturePotion x2"}));
}

TEST_F(ChoiceRoads, AnUnknownQuestGiverStopsAtItsFailedAddAndFailsTheRun)
{
    auto options = Options();
    options.Quest = "NoSuchQuest";
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(options).Run(), 1);
    // The limit is read before the add, so its line appears even for an unknown giver. The third
    // entry is the run's closing failure line with its prefix cut off by Lines; no progress or
    // claim line may follow the failed add.
    EXPECT_EQ(Lines(capture, {"quest NoSuchQuest: "}),
              (std::vector<std::string>{"quest NoSuchQuest: limit 0 of 2", "quest NoSuchQuest: add failed",
                                        "quest NoSuchQuest: add failed; known quest givers: FixtureKeepsake and "
                                        "FixtureQuest"}));
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // captured.
    ASSERT_FALSE(capture.Texts().empty());
    EXPECT_EQ(capture.Texts().back(), "E [app] step quest failed: quest NoSuchQuest: add failed; known quest givers: "
                                      "FixtureKeepsake and FixtureQuest");
}

TEST_F(ChoiceRoads, ARealitySwitchSendsTheEventAndAFailedOneDoesNot)
{
    auto options = Options();
    options.SwitchReality = "Mirror";
    {
        // The inner scope ends this capture before the second run starts, so the lines of the two
        // runs are never mixed.
        Core::Testing::LogCapture capture;
        EXPECT_EQ(ClientApp(options).Run(), 0);
        // The order matters: the event is received after the switch succeeds and before the new
        // reality is printed.
        EXPECT_EQ(Lines(capture, {"current reality: ", "reality switch to ", "EvtRealitySwitched received"}),
                  (std::vector<std::string>{"current reality: Prime", "reality switch to Mirror succeeded",
                                            "EvtRealitySwitched received", "current reality: Mirror"}));
    }
    // The second run on the folder starts in the reality the first switched to: the fake's world keeps it.
    options.SwitchReality = "Nowhere";
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(options).Run(), 1);
    // The last entry comes from the closing failure line. The event text is among those searched
    // for, so its absence from the expected list proves that a failed switch raised no event, and
    // no second "current reality" line follows either.
    EXPECT_EQ(Lines(capture, {"current reality: ", "reality switch to ", "EvtRealitySwitched received"}),
              (std::vector<std::string>{"current reality: Mirror", "reality switch to Nowhere failed",
                                        "reality switch to Nowhere failed; known realities: Mirror and Prime"}));
    ASSERT_FALSE(capture.Texts().empty());
    EXPECT_EQ(
        capture.Texts().back(),
        "E [app] step reality switch failed: reality switch to Nowhere failed; known realities: Mirror and Prime");
}

// Quest givers that hold two spawn quests against a limit of two, and count what is asked of them.
class FullQuestGivers final : public State::IQuestGiverManager
{
public:
    // Counts add, remove and claim requests together; the queries leave it alone, so zero means
    // that nothing was sent.
    int Sent = 0;

    [[nodiscard]] std::vector<Protos::Inventory::QuestGiverItemProto> GetAllQuestGiverItemProtos() const override
    {
        std::vector<Protos::Inventory::QuestGiverItemProto> held(2);
        // Choosing the spawn case is all that matters here: these two quests then agree with the
        // limit of two that GetMaxQuestsOfSource returns.
        for (auto& quest : held)
            quest.Source.Mutable().MutableSpawn();
        return held;
    }
    void AddQuestGiverToPlayer(std::string_view, const Protos::Common::EncounterSource&, AddSuccess, Failure) override
    {
        // Neither callback is called, so a road that did send a request would get no answer from
        // this fake.
        ++Sent;
    }
    void RemoveQuestGiverFromPlayer(std::string_view, RemoveSuccess, Failure) override { ++Sent; }
    void ClaimQuestReward(std::string_view, ClaimSuccess, Failure) override { ++Sent; }
    [[nodiscard]] bool HasReachedMaxQuests(const Protos::Common::EncounterSource& source) const override
    {
        // Forwards to the overload by kind, so that both forms of the question give the same
        // answer.
        return HasReachedMaxQuests(source.SourceTypeCase());
    }
    [[nodiscard]] bool HasReachedMaxQuests(SourceKind sourceType) const override
    {
        // Only spawn quests are full. A road that asked about another kind of source would be told
        // there is room and would go on to send.
        return sourceType == SourceKind::Spawn;
    }
    [[nodiscard]] int GetMaxQuestsOfSource(SourceKind) const override { return 2; }
    [[nodiscard]] bool IsQuestInProgress(std::string_view) const override { return true; }
    [[nodiscard]] bool IsQuestComplete(std::string_view) const override { return false; }
    [[nodiscard]] bool IsQuestIgnoredOnSlotCount(std::string_view) const override { return false; }
};

TEST(QuestRoad, AtTheLimitStopsBeforeSendingAnything)
{
    // The order of these locals matters, because they are destroyed in reverse: the runtime with
    // its road goes first, then the swap, and the quest givers that the swap refers to go last.
    FullQuestGivers quests;
    auto swap = Core::Singleton<State::IQuestGiverManager>::Temp(quests);
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{});
    AppOptions options;
    options.Quest = "FixtureQuest";
    QuestRoad::Attach(runtime, options, nullptr);
    auto* object = runtime.Find("[quest-road]");
    ASSERT_NE(object, nullptr);
    const auto* road = object->GetComponent<QuestRoad>();
    ASSERT_NE(road, nullptr);
    // The road and the test share this one RoadSteps through the runtime: the road's pending step
    // and its failure are read from it, and the test uses it to signal the landing.
    auto& steps = runtime.Extension<RoadSteps>();
    runtime.Tick();
    EXPECT_TRUE(steps.AnyPending()) << "waits for the landing";
    EXPECT_EQ(road->Ended(), QuestRoad::Outcome::Pending);
    // Without this mark the step stays pending, as the first tick showed. After it a single tick
    // must be enough to read the limit and end the road.
    steps.MarkLanded();
    runtime.Tick();
    EXPECT_FALSE(steps.AnyPending());
    EXPECT_EQ(road->Ended(), QuestRoad::Outcome::LimitReached);
    EXPECT_EQ(quests.Sent, 0);
    // The size is asserted first because the lines below index element 0.
    ASSERT_EQ(steps.Failures().size(), 1u);
    EXPECT_EQ(steps.Failures()[0].Name, QuestRoad::kStep);
    EXPECT_EQ(steps.Failures()[0].Reason, "quest FixtureQuest: limit reached");
}

TEST(QuestRoad, RewardsReadAsItemAndCount)
{
    Protos::Rpc::ClaimQuestGiverRewardResponseProto reply;
    EXPECT_EQ(QuestRoad::RewardsText(reply), "none");
    // The reference points into Rewards, so both fields are filled before the next emplace_back,
    // which can move a vector's elements.
    auto& potion = reply.Rewards.emplace_back().Item.Mutable().MutablePlayerVaultItem();
    potion.RefViId = "FixturePotion";
    potion.Quantity = 2;
    // A reward that is not a vault item reads as the name of its kind, without its id or a count,
    // so "EN_x" does not appear in the text.
    reply.Rewards.emplace_back().Item.Mutable().MutablePlayerEntitlement().Id = "EN_x";
    EXPECT_EQ(QuestRoad::RewardsText(reply), "FixturePotion x2, PlayerEntitlement");
}

} // namespace
} // namespace Ruvadi::App
