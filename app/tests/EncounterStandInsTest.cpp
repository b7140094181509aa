// The app's pieces of the encounter road: the lines it prints and the start of an encounter once landed.

#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "roads/base/RoadSteps.h"
#include "roads/combat/EncounterRoadLines.h"
#include "roads/combat/EncounterStartRoad.h"
#include "ui/framework/api/EvtCacheScaledReward.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using namespace Combat::Presentation;
using Kind = Protos::Gmt::EncounterProto::TypeOneofCase;

// Calls the line printer directly, step by step, so each expected line can be traced to one call
// with known arguments. No manager and no fight take part.
TEST(EncounterRoadLines, PrintsEachStepOfTheRoad)
{
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{});
    EncounterRoadLines::Attach(runtime);
    auto* lines = runtime.Find("[encounter road]")->GetComponent<EncounterRoadLines>();
    // Attaching both creates the object and registers its component as the road's observer, which
    // is how the steps of an encounter reach it.
    ASSERT_EQ(EncounterRoad::Observer(), lines);
    std::vector<std::string> printed;
    // Collects the lines in place of the normal print. The function refers to the local vector, so
    // the component must not print after the vector is gone; the object is destroyed at the end of
    // the test.
    lines->SetPrint([&](const std::string& line) { printed.push_back(line); });

    IEncounterRoadObserver::ResolveReport sent;
    sent.EncounterId = "spawn-30";
    sent.SuccessLevel = "STANDARD";
    sent.Characters = {"Vexa", "Torrin"};
    sent.HealthDamage = 12;
    sent.ShieldDamage = 3;
    sent.StatusOrMessage = "SUCCESS";
    // Two boxes: the credits of both are one item of the rewards line.
    const auto award = [](Protos::Rpc::RewardBoxResultsProto& box, const char* item, int quantity)
    {
        auto& vaultItem = box.Reward.emplace_back().Item.Mutable().MutablePlayerVaultItem();
        vaultItem.RefViId = item;
        vaultItem.Quantity = quantity;
    };
    // The third call adds to the box the second one made. The boxes hold 20 credits, then 5
    // credits and a Medkit, which gives "2 reward boxes" and the totals Credits x25 and Medkit x1.
    award(sent.Rewards.emplace_back(), "Credits", 20);
    award(sent.Rewards.emplace_back(), "Credits", 5);
    award(sent.Rewards.back(), "Medkit", 1);
    // A copy, so it keeps the id "spawn-30": that is why the failed reply further down names
    // spawn-30 in the middle of spawn-120. It keeps the boxes too, yet a failed reply prints
    // neither their number nor a rewards line.
    auto down = sent;
    down.Characters.clear();
    down.Failed = true;
    down.StatusOrMessage = "server error";
    // One result carries no reward at all and the other a reward with the level failure, so the
    // two sources of the final "win" or "loss" can be told apart.
    EvtEncounterResolved noReward;
    EvtEncounterResolved lost;
    auto reward = std::make_shared<UI::Framework::EncounterRewardResponseWrapper>();
    reward->Success = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE;
    lost.EncounterReward = reward;

    lines->OnEncounterStarted("spawn-30", Kind::RefEncoCombat);
    // The short name "Street" is printed as "CCOD_Street", while the simulated fight below already
    // passes the full name.
    lines->OnCombatPrepared("Street", 1, 2);
    lines->OnStartCombatReply("spawn-30", "SUCCESS", false);
    // In order: the seed 25, 96 core events, 14 frames, and true for a win of team A.
    lines->OnFightSimulated("CCOD_Street", 25, 96, 14, true);
    lines->OnResolveCombatReply(sent);
    lines->OnEncounterResolved("spawn-30", noReward);
    lines->OnEncounterStarted("spawn-120", Kind::RefEncoCombat);
    // The last argument marks a call that failed and puts "failed: " before the message.
    lines->OnStartCombatReply("spawn-120", "transport down", true);
    lines->OnResolveCombatReply(down);
    // No fight was simulated for spawn-120. The win of spawn-30 must not carry over, so the line
    // has to follow the reward and say loss.
    lines->OnEncounterResolved("spawn-120", lost);
    // An empty id is printed as it is, which leaves "encounter : refused".
    lines->OnEncounterRefused("", "Cannot start encounter. Encounter Id is null");
    // The whole list is compared, so order counts and no extra line may appear. Eleven calls make
    // twelve lines, because the successful resolve prints its rewards on a line of their own.
    EXPECT_EQ(printed, (std::vector<std::string>{
                           "encounter spawn-30: RefEncoCombat started",
                           "combat CCOD_Street: prepared, CR level 1, team B 2 waves",
                           "start combat spawn-30 -> SUCCESS",
                           "combat CCOD_Street: seed 25, 96 core events in 14 frames, winner team A",
                           "resolve combat spawn-30: STANDARD, characters [Vexa, Torrin], damage 12/3 -> SUCCESS, "
                           "2 reward boxes",
                           // Named as the tables name them; without tables by their keys' table and id.
                           "rewards: Vault.Credits x25, Vault.Medkit x1",
                           // The fight's outcome, whatever the reward says (here: none).
                           "encounter spawn-30 resolved win",
                           "encounter spawn-120: RefEncoCombat started",
                           "start combat spawn-120 -> failed: transport down",
                           "resolve combat spawn-30: STANDARD, characters [], damage 12/3 -> failed: server error",
                           // Without a fight, the reward's level.
                           "encounter spawn-120 resolved loss",
                           "encounter : refused: Cannot start encounter. Encounter Id is null",
                       }));
    // Destroying the object must also clear the observer, or later steps would reach a dead
    // component.
    runtime.Destroy(*runtime.Find("[encounter road]"));
    EXPECT_EQ(EncounterRoad::Observer(), nullptr);
}

// The encounter manager as the road reaches it: the starts asked for, and an encounter active until resolved (none
// when it refuses). With RefusalPath, a refusal goes to the starter's refusal path, else it is silent.
class FakeEncounters final : public IEncounterManager
{
public:
    bool Refuse = false;
    bool RefusalPath = false;
    std::vector<std::string> Started;
    // Doubles as the mark of an active encounter: ActiveEncounter answers from whether it is set,
    // and clearing the encounter means emptying it.
    EncounterComplete OnComplete;
    EncounterRefused OnRefused;

    void HandleEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                         EncounterComplete onComplete, bool isPlayerExperienceQueue, std::function<void()>) override
    {
        EXPECT_FALSE(isPlayerExperienceQueue);
        EXPECT_EQ(source.EncounterSource.SourceTypeCase(), Protos::Common::EncounterSource::SourceTypeOneofCase::None)
            << "started from nowhere";
        // Recorded before the refusal is looked at, so the list holds every start asked for,
        // refused ones included. A refused start leaves OnComplete empty and so nothing active.
        Started.push_back(encounterId);
        if (!Refuse)
            OnComplete = std::move(onComplete);
    }
    void StartEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                        EncounterComplete onComplete, EncounterRefused onRefused, bool isPlayerExperienceQueue,
                        std::function<void()> onFinished) override
    {
        // Without a refusal path the interface's own StartEncounter is used. The qualified name is
        // needed: a plain call would come back to this override without end.
        if (!RefusalPath)
            return IEncounterManager::StartEncounter(encounterId, source, std::move(onComplete), std::move(onRefused),
                                                     isPlayerExperienceQueue, std::move(onFinished));
        HandleEncounter(encounterId, source, std::move(onComplete), isPlayerExperienceQueue, std::move(onFinished));
        // A refusal at once is reported before this call returns. Otherwise the function is kept,
        // so that the test can refuse later, as the server would.
        if (Refuse)
            onRefused("Cannot start encounter. Encounter is null");
        else
            OnRefused = std::move(onRefused);
    }
    void ClearActiveEncounter() override { OnComplete = nullptr; }
    [[nodiscard]] const Protos::Gmt::EncounterProto* ActiveEncounter() const override
    {
        // Only null or not null matters to the test; the encounter handed out is an empty one.
        return OnComplete ? &m_active : nullptr;
    }

private:
    Protos::Gmt::EncounterProto m_active;
};

class EncounterStartRoadTest : public testing::Test
{
protected:
    EncounterStartRoadTest()
    {
        AppOptions options;
        options.Encounter = "instant-street";
        // The body runs after all members are made, so the runtime is ready and the fake manager
        // is already in its slot, although they are declared further down.
        EncounterStartRoad::Attach(m_runtime, options);
    }

    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::shared_ptr<FakeEncounters> m_encounters = std::make_shared<FakeEncounters>();
    // Needs m_encounters, so it has to stay below it. The fake remains in the slot until the
    // fixture is destroyed.
    Core::Singleton<IEncounterManager>::Restore m_swap = Core::Singleton<IEncounterManager>::Temp(m_encounters);
    RoadSteps& m_steps = m_runtime.Extension<RoadSteps>();
};

TEST_F(EncounterStartRoadTest, StartsTheEncounterOnceLandedAndWaitsForItsResolution)
{
    m_runtime.Tick();
    EXPECT_TRUE(m_encounters->Started.empty()) << "waits for the landing";
    m_steps.MarkLanded();
    m_runtime.Tick();
    // The second tick must not start the encounter again: the list below holds it once.
    m_runtime.Tick();
    EXPECT_EQ(m_encounters->Started, std::vector<std::string>{"instant-street"});
    EXPECT_TRUE(m_steps.AnyPending());
    auto complete = m_encounters->OnComplete;
    ASSERT_TRUE(complete);
    // A copy is called and OnComplete stays set, so the fake still reports an active encounter.
    // The step therefore has to end through the callback, not by seeing the encounter vanish.
    complete(EvtEncounterResolved{});
    m_runtime.Tick();
    EXPECT_FALSE(m_steps.AnyPending());
    EXPECT_TRUE(m_steps.Failures().empty());
    EXPECT_EQ(m_encounters->Started.size(), 1u);
}

// RefusalPath and RefusedAtOnce set up the fake manager; Reason is the full text the failed step
// must give.
struct RefusalCase
{
    const char* Name;
    bool RefusalPath;
    bool RefusedAtOnce; // else the start stays active until the server's refusal comes
    const char* Reason;
};

class EncounterStartRefusal : public EncounterStartRoadTest, public testing::WithParamInterface<RefusalCase>
{
};

// Refused at once or once the server refused the fight's start, the step fails with the manager's reason; a manager
// without a refusal path is read from what it leaves active.
TEST_P(EncounterStartRefusal, FailsTheStepWithTheReason)
{
    // Both switches are set before the landing, since the next tick already starts the encounter.
    m_encounters->Refuse = GetParam().RefusedAtOnce;
    m_encounters->RefusalPath = GetParam().RefusalPath;
    m_steps.MarkLanded();
    m_runtime.Tick();
    m_runtime.Tick();
    if (!GetParam().RefusedAtOnce)
    {
        EXPECT_TRUE(m_steps.AnyPending()) << "started: waits for the server";
        ASSERT_TRUE(m_encounters->OnRefused);
        // Takes the function out of the fake before calling it, so it cannot be called a second
        // time.
        std::exchange(m_encounters->OnRefused,
                      {})("Failed to start combat encounter due to unsuccessful response status: ERR");
        // After the refusal nothing is active any more. The step must still give the server's
        // reason, not the "did not start" it gives when a manager stays silent.
        m_encounters->ClearActiveEncounter();
        m_runtime.Tick();
    }
    EXPECT_FALSE(m_steps.AnyPending());
    // Two ticks have passed since the landing, and the refusal still counts as one failure.
    ASSERT_EQ(m_steps.Failures().size(), 1u);
    EXPECT_EQ(m_steps.Failures()[0].Name, EncounterStartRoad::kStep);
    EXPECT_EQ(m_steps.Failures()[0].Reason, GetParam().Reason);
}

// The first two reasons are "encounter instant-street refused: " followed by the text given to the
// refusal function. The third case has no such text: the start was asked for, nothing is active
// afterwards, and the step can only say that it did not start.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncounterStartRefusal,
    testing::Values(RefusalCase{"AtOnce", true, true,
                                "encounter instant-street refused: Cannot start encounter. Encounter is null"},
                    RefusalCase{"ByTheServer", true, false,
                                "encounter instant-street refused: Failed to start combat encounter due to "
                                "unsuccessful response status: ERR"},
                    RefusalCase{"WithoutARefusalPath", false, true, "encounter instant-street did not start"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
