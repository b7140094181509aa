// The heroic choice resolve: the kill switch, the request's fields, the reply's rewards and refusals, and one
// request in flight per encounter.

#include "activities/heroicchoice/HeroicChoiceManager.h"

#include "activities/tests/ActivitiesTestKit.h"
#include "core/Singleton.h"
#include "platform/network/tests/DeferredGameRpc.h"
#include "protocol/gamerpc/HeroicChoiceRpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Activities::HeroicChoice
{
namespace
{

using Platform::Network::Testing::DeferredGameRpc;
using Protos::Rpc::ResolveHeroicChoiceRequestProto;
using Protos::Rpc::ResolveHeroicChoiceResponseProto;
using Protos::Rpc::RewardBoxResultsProto;

// Fills only the spawn part of the source, the part the request test reads back through Spawn().
Protos::Common::EncounterSource SpawnSource(const std::string& spawnId)
{
    Protos::Common::EncounterSource source;
    source.MutableSpawn().SpawnId = spawnId;
    return source;
}

class HeroicChoiceManagerTest : public testing::Test
{
protected:
    // Resolves and records which callback ran.
    void Resolve(const std::string& encounter, std::uint32_t choice)
    {
        // The spawn is the same for every call, so the tests tell encounters apart by the
        // encounter id alone. The callbacks write to the fixture through this, so they must not
        // run after it is destroyed.
        m_manager.ResolveEncounter(
            encounter, SpawnSource("choice-38"), choice,
            [this](const std::vector<RewardBoxResultsProto>& rewards)
            {
                ++m_successes;
                m_rewards = rewards;
            },
            [this] { ++m_failures; });
    }

    // Declared ahead of the swap and the manager: members are destroyed in reverse, so the manager
    // goes first, then the swap, and the fake goes last.
    DeferredGameRpc m_rpc;
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(m_rpc);
    HeroicChoiceManager m_manager;
    // Counts rather than flags, so that a callback running twice fails a test.
    int m_successes = 0;
    int m_failures = 0;
    // Empty until onSuccess runs. An engaged optional holding an empty vector therefore means a
    // success without rewards.
    std::optional<std::vector<RewardBoxResultsProto>> m_rewards;
};

struct KillSwitchCase
{
    const char* Name;
    std::optional<bool> Value; // none: the map lacks the switch
    // Fixes the expected failures too: a request that goes out leaves 0, one that is held back
    // gives 1.
    bool Sent;
};

class HeroicChoiceKillSwitch : public HeroicChoiceManagerTest, public testing::WithParamInterface<KillSwitchCase>
{
};

TEST_P(HeroicChoiceKillSwitch, SendsTheRequestUnlessTheSwitchIsOnWhenOnFailureRunsAtOnce)
{
    // The manager already exists when these settings are swapped in, so the True case passes only
    // if the switch is read at resolve time.
    Testing::KillSwitchSettings settings(GetParam().Value);
    auto swap = Core::Singleton<State::ISettingsManager>::Temp(settings);
    Resolve("ENC_choice-38", 1);
    EXPECT_EQ(m_rpc.Requests.size(), GetParam().Sent ? 1U : 0U);
    // The test never answers a request, so the one failure of the True case has to come from
    // inside the ResolveEncounter call.
    EXPECT_EQ(m_failures, GetParam().Sent ? 0 : 1);
    EXPECT_EQ(m_successes, 0);
}

// An absent switch must behave like false. The names become part of the test names, so they must
// stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, HeroicChoiceKillSwitch,
                         testing::Values(KillSwitchCase{"Absent", std::nullopt, true},
                                         KillSwitchCase{"False", false, true}, KillSwitchCase{"True", true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HeroicChoiceManagerTest, SendsTheEncounterItsSourceAndTheChoiceAndHandsBackTheRewards)
{
    Resolve("ENC_choice-38", 2);
    const auto sent = m_rpc.Request<ResolveHeroicChoiceRequestProto>(0);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->EncounterId, "ENC_choice-38");
    EXPECT_EQ(sent->EncounterSource->Spawn().SpawnId, "choice-38");
    EXPECT_EQ(sent->Choice, 2U);
    EXPECT_TRUE(m_manager.IsResolving("ENC_choice-38"));

    ResolveHeroicChoiceResponseProto reply;
    reply.Status = Protos::StatusCode::SUCCESS;
    reply.RewardResults.emplace_back().RefRbRewardBox = "RB_Option1";
    m_rpc.Reply(0, reply);
    EXPECT_EQ(m_successes, 1);
    EXPECT_EQ(m_failures, 0);
    // Ends the test here if onSuccess did not run, since the lines below dereference the optional.
    ASSERT_TRUE(m_rewards);
    ASSERT_EQ(m_rewards->size(), 1U);
    EXPECT_EQ(m_rewards->front().RefRbRewardBox, "RB_Option1");
    EXPECT_FALSE(m_manager.IsResolving("ENC_choice-38"));
}

TEST_F(HeroicChoiceManagerTest, ASuccessWithoutRewardsRunsOnSuccessWithAnEmptyList)
{
    Resolve("ENC_choice-38", 0);
    ResolveHeroicChoiceResponseProto reply;
    reply.Status = Protos::StatusCode::SUCCESS;
    m_rpc.Reply(0, reply);
    EXPECT_EQ(m_successes, 1);
    ASSERT_TRUE(m_rewards);
    EXPECT_TRUE(m_rewards->empty());
}

TEST_F(HeroicChoiceManagerTest, ARefusalATransportFailureAndAnUnsentRequestEachRunOnFailureOnce)
{
    // Each step uses its own id, so an encounter wrongly left in flight cannot disturb the next
    // step. The failure count runs on: 1, 2, 3.
    Resolve("ENC_a", 0);
    ResolveHeroicChoiceResponseProto refused;
    refused.Status = Protos::StatusCode::ERR;
    m_rpc.Reply(0, refused);
    EXPECT_EQ(m_failures, 1);

    Resolve("ENC_b", 0);
    // Requests are numbered in sending order: ENC_a was 0, so ENC_b is 1.
    m_rpc.Fail(1, "down");
    EXPECT_EQ(m_failures, 2);

    m_rpc.RefuseToSend = true;
    Resolve("ENC_c", 0);
    EXPECT_EQ(m_failures, 3);
    EXPECT_EQ(m_successes, 0);
    // None of them is left in flight: each may be resolved again.
    EXPECT_FALSE(m_manager.IsResolving("ENC_a"));
    EXPECT_FALSE(m_manager.IsResolving("ENC_b"));
    EXPECT_FALSE(m_manager.IsResolving("ENC_c"));
}

TEST_F(HeroicChoiceManagerTest, ASecondResolveOfOneEncounterIsRefusedUntilTheFirstIsAnswered)
{
    Resolve("ENC_choice-38", 1);
    Resolve("ENC_choice-38", 1); // the double tap
    EXPECT_EQ(m_rpc.Requests.size(), 1U);
    // This failure belongs to the second call; the first is still waiting and succeeds further
    // down.
    EXPECT_EQ(m_failures, 1);

    Resolve("ENC_other", 0); // another encounter is not held back
    EXPECT_EQ(m_rpc.Requests.size(), 2U);

    ResolveHeroicChoiceResponseProto reply;
    reply.Status = Protos::StatusCode::SUCCESS;
    // Answers the first request only. Request 1, for ENC_other, stays open, so the in-flight mark
    // is cleared per encounter.
    m_rpc.Reply(0, reply);
    EXPECT_EQ(m_successes, 1);
    Resolve("ENC_choice-38", 1); // answered: a new resolve goes out (the server refuses a resolved one)
    EXPECT_EQ(m_rpc.Requests.size(), 3U);
}

TEST_F(HeroicChoiceManagerTest, AReplyAfterTheManagerIsGoneStillReachesItsCaller)
{
    // A local optional, so the manager can be destroyed in the middle of the test while the RPC
    // fake lives on with the pending request.
    std::optional<HeroicChoiceManager> manager(std::in_place);
    int successes = 0;
    manager->ResolveEncounter("ENC_choice-38", SpawnSource("choice-38"), 0, [&successes](const auto&) { ++successes; },
                              {});
    manager.reset();
    ResolveHeroicChoiceResponseProto reply;
    reply.Status = Protos::StatusCode::SUCCESS;
    m_rpc.Reply(0, reply);
    EXPECT_EQ(successes, 1);
}

} // namespace
} // namespace Ruvadi::Activities::HeroicChoice
