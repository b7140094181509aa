/*
 * Drives the game RPC client against a fake server and checks what goes out for a request and what
 * its reply sets off. MessageExtTest registers a scripted answer for one mutating method; a test
 * fills in that answer, sends, and calls Frame so that the callbacks run. Responses, Deltas and
 * Errors then hold what arrived, while Events keeps the order of deltas and responses.
 * Table-driven cases cover the request bindings, the kinds of failure and the request types that
 * have no binding.
 */
#include "platform/network/MessageExt.h"

#include "platform/mirrin/CancellationToken.h"
#include "platform/network/tests/GameRpcFixture.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/gamerpc/AchievementsRpc.msg.h"
#include "protocol/gamerpc/AltRealityRpc.msg.h"
#include "protocol/gamerpc/CampaignRpc.msg.h"
#include "protocol/gamerpc/CharacterRpc.msg.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/gamerpc/LeaderboardAddScoreRpc.msg.h"
#include "protocol/gamerpc/LeaderboardGetRankingsRpc.msg.h"
#include "protocol/gamerpc/LeaderboardPushScoreRpc.msg.h"
#include "protocol/gamerpc/PasscodeRpc.msg.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gamerpc/RedisIntegrationTest.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/platform/GameMasterRpc.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Ruvadi::Platform::Network::Testing
{
namespace
{
using namespace Ruvadi::Protos;
namespace Platform = Corvane::Platform::Internal::Protos;
namespace Native = Corvane::Platform::Mirrin::Native;

// Must equal the code in the StartCombat binding row, since the scripted answer and the forced
// faults are registered under it.
constexpr std::int32_t kStartCombat = 80;

// Builds the envelope that answers a mutating call: the outer status, an optional inventory delta
// and the typed response as nested bytes. The outer status is separate from the error status
// inside the typed bytes, so a test can set each one.
std::string MutatingReply(StatusCode status, std::int64_t newTimestamp, const std::string& typed)
{
    MutatingRPCResponse reply;
    reply.Status = status;
    // Zero means no delta: the field stays empty. Any other value gives a delta one step long, for
    // example 99 yields one from 98 to 99.
    if (newTimestamp != 0)
    {
        Platform::InventoryDeltaProto delta;
        delta.OriginalTimestamp = newTimestamp - 1;
        delta.NewTimestamp = newTimestamp;
        reply.InventoryDelta = delta.ToByteArray();
    }
    reply.RpcResponse = typed;
    return reply.ToByteArray();
}

std::string CombatReply(StatusCode errorStatus)
{
    Rpc::StartCombatResponseProto response;
    response.ErrorStatus = errorStatus;
    return response.ToByteArray();
}

// Gives equal content on each call, so a test can build a second copy to compare with the bytes
// that were sent.
Rpc::StartCombatRequestProto CombatRequest()
{
    Rpc::StartCombatRequestProto request;
    request.CombatToken = "fight-7";
    return request;
}

// The RPC's body as the fake received it (the actions back to back).
std::string SentBody(const Native::KestroFakeControl& fake, std::int32_t index)
{
    std::string body(4096, '\0');
    const auto size = fake.GetSentRpcBody(index, reinterpret_cast<std::uint8_t*>(body.data()),
                                          static_cast<std::int32_t>(body.size()));
    // Cut to the size the fake reports; otherwise the zero padding of the 4096-byte buffer would
    // be parsed as part of the message.
    body.resize(static_cast<std::size_t>(size));
    return body;
}

// One expected row of the request table. Request points at a message type's static info, and Name
// becomes the suffix of the test's name.
struct BindingCase
{
    const char* Name;
    const Protocol::MessageInfo* Request;
    std::int32_t Code;
    bool Mutating;
};

class RequestBinding : public testing::TestWithParam<BindingCase>
{
};

TEST_P(RequestBinding, BindsTheExactRequestTypeToItsCodeAndFlag)
{
    // The lookup gives null for an unknown type, so the check must be fatal before the row is
    // dereferenced.
    const auto* action = MessageExt::FindAction(*GetParam().Request);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Code, GetParam().Code);
    EXPECT_EQ(action->MutatesInventory, GetParam().Mutating);
}

// The rows mix mutating and plain requests, with codes from 2 up to 380000. GoogleTest needs the
// names made by the lambda to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, RequestBinding,
    testing::Values(BindingCase{"GetOrCreatePlayer", &Rpc::GetOrCreatePlayerRequestProto::kMessageInfo, 2, false},
                    BindingCase{"UpdatePlayerLocation", &Rpc::UpdatePlayerLocationRequestProto::kMessageInfo, 38, true},
                    BindingCase{"StartCombat", &Rpc::StartCombatRequestProto::kMessageInfo, 80, true},
                    BindingCase{"PoiSubscribe", &Websocket::PoiSubscribeRequestProto::kMessageInfo, 106, false},
                    BindingCase{"JoinTeamUp", &Rpc::JoinTeamUpRequestProto::kMessageInfo, 452, false},
                    BindingCase{"DevSwitchReality", &Rpc::DevSwitchRealityRequestProto::kMessageInfo, 9029, true},
                    BindingCase{"Templates", &Platform::DownloadGmTemplatesRequestProto::kMessageInfo, 340000, false},
                    BindingCase{"Inventory", &Platform::GetInventoryProto::kMessageInfo, 380000, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The envelope type has no row either: it only wraps a mutating request and is not looked up as
// one.
TEST(RequestTable, LooksUpOnlyTheExactTypeSoAResponseTypeHasNoRow)
{
    EXPECT_EQ(MessageExt::FindAction(Rpc::StartCombatResponseProto::kMessageInfo), nullptr);
    EXPECT_EQ(MessageExt::FindAction(MutatingRPCRequest::kMessageInfo), nullptr);
}

TEST(RequestTable, NamesCodesByTheMethodVocabularyThenThePlatformActionsOrByNumber)
{
    struct Case
    {
        std::int32_t Code;
        const char* Name;
    };
    // The last two rows test the fallback: 340001 is next to a known code but has no name, so it
    // prints as its number, and a negative code keeps its sign.
    const Case cases[] = {
        {80, "START_COMBAT"},      {10, "DOWNLOAD_SETTINGS"}, {340000, "DOWNLOAD_GAME_MASTER_TEMPLATES"},
        {380000, "GET_INVENTORY"}, {340001, "340001"},        {-3, "-3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageExt::CodeName(c.Code), c.Name) << c.Code;
}

// Adds to the base fixture a scripted start-combat answer and counters for the caller's own
// callbacks. Deltas are recorded by the base fixture's hook, so they show up even when no callback
// runs.
class MessageExtTest : public GameRpcFixture
{
protected:
    void SetUp() override
    {
        // The fake is handed a pointer to Combat, so a test can still set its reply or flags after
        // this.
        GameRpcFixture::SetUp();
        Answer(kStartCombat, Combat);
    }

    // Sends the standard request with both callbacks attached; the result is the RPC id, or the
    // error when nothing was sent. The default token is empty, which means the call has no
    // cancellation.
    Core::Result<std::int32_t> SendCombat(Corvane::Platform::Mirrin::Tasks::TokenPtr token = {})
    {
        return Client.Send<Rpc::StartCombatResponseProto>(
            CombatRequest(),
            [this](const Rpc::StartCombatResponseProto& reply)
            {
                Responses.push_back(reply);
                Events.push_back("response");
            },
            [this](const RpcException&) { ++Errors; }, std::move(token));
    }

    ScriptedAnswer Combat;
    std::vector<Rpc::StartCombatResponseProto> Responses;
    int Errors = 0;
};

TEST_F(MessageExtTest, WrapsAMutatingRequestWithTheInventoryTimeAndAppliesTheDeltaBeforeTheCallback)
{
    // The client asks the fixture's time hook for this value when it wraps the request, so 1234
    // must come back as the envelope's TimestampMillis.
    InventoryTime = 1234;
    Combat.Reply = MutatingReply(StatusCode::SUCCESS, 99, CombatReply(StatusCode::SUCCESS));
    const auto id = SendCombat();
    ASSERT_TRUE(id);
    EXPECT_NE(*id, 0);

    ASSERT_EQ(Fake.SentRpcCount(), 1);
    Native::KestroFakeSentRpc sent{};
    ASSERT_EQ(Fake.GetSentRpc(0, &sent), 1);
    // An RPC can carry several actions with their bodies back to back; with exactly one, the whole
    // body can be parsed as a single envelope.
    EXPECT_EQ(sent.count, 1);
    EXPECT_EQ(sent.methods[0], kStartCombat);
    EXPECT_EQ(sent.timeoutMs, 10000);
    EXPECT_EQ(sent.retryDelayMs, 1000);
    const auto envelope = MutatingRPCRequest::ParseFrom(SentBody(Fake, 0));
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->TimestampMillis, 1234);
    // The original request travels inside the envelope as its own unchanged bytes.
    EXPECT_EQ(envelope->RpcRequest, CombatRequest().ToByteArray());

    Frame();
    // The order matters: a response callback that reads the inventory must already find the call's
    // changes in it.
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 99", "response"}));
    ASSERT_EQ(Responses.size(), 1u);
    EXPECT_EQ(Responses[0].ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(Errors, 0);
}

TEST_F(MessageExtTest, SendsAPlainRequestAsItIs)
{
    // The fake holds a pointer to this local, so it has to live until Frame has run. Its empty
    // Reply is written as zero bytes.
    ScriptedAnswer subscribe;
    Answer(106, subscribe);
    Websocket::PoiSubscribeRequestProto request;
    const auto id = Client.Send(request);
    ASSERT_TRUE(id);
    Frame();
    ASSERT_EQ(subscribe.Bodies.size(), 1u);
    // No envelope and no timestamp are added, because the binding for code 106 is not marked as
    // mutating.
    EXPECT_EQ(subscribe.Bodies[0], request.ToByteArray());
    EXPECT_TRUE(Deltas.empty());
}

TEST_F(MessageExtTest, ARefusedMutatingCallAppliesNothingButDeliversItsTypedResponse)
{
    // The reply does carry a delta to 99, so only the outer ERR status can be what keeps it from
    // being applied.
    Combat.Reply = MutatingReply(StatusCode::ERR, 99, CombatReply(StatusCode::ERR));
    ASSERT_TRUE(SendCombat());
    Frame();
    EXPECT_TRUE(Deltas.empty());
    ASSERT_EQ(Responses.size(), 1u);
    EXPECT_EQ(Responses[0].ErrorStatus, StatusCode::ERR);
}

TEST_F(MessageExtTest, ASuccessWithEmptyDeltaBytesSkipsTheInventoryHookButDeliversTheResponse)
{
    // Parsed, empty delta bytes would read as a whole inventory without records.
    Combat.Reply = MutatingReply(StatusCode::SUCCESS, 0, CombatReply(StatusCode::SUCCESS));
    ASSERT_TRUE(SendCombat());
    Frame();
    EXPECT_TRUE(Deltas.empty());
    EXPECT_EQ(Responses.size(), 1u);
}

TEST_F(MessageExtTest, WithoutAResponseCallbackTheDeltaIsStillApplied)
{
    Combat.Reply = MutatingReply(StatusCode::SUCCESS, 5, CombatReply(StatusCode::SUCCESS));
    // Two ways to ignore the response: a typed send with an empty callback, and a send that names
    // no response type. Each must apply its own delta, hence two equal events.
    ASSERT_TRUE(Client.Send<Rpc::StartCombatResponseProto>(CombatRequest(), {}));
    ASSERT_TRUE(Client.Send(CombatRequest()));
    Frame();
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 5", "delta 5"}));
}

// How the fake makes a call fail and the status name the client must report. A forced status of 6
// is reported as ServerError; the TimedOut row forces no status but lets four attempts time out,
// which ends as NoRetriesError.
struct FailureCase
{
    const char* Name;
    std::int32_t ForcedStatus;
    std::int32_t Timeouts;
    const char* StatusName;
};

class FailedCall : public MessageExtTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(FailedCall, GoesToTheErrorHandlerWithItsStatusAndAppliesNothing)
{
    Combat.Reply = MutatingReply(StatusCode::SUCCESS, 99, CombatReply(StatusCode::SUCCESS));
    // A good reply with a delta is prepared but not written, so the failure arrives without a
    // payload.
    Combat.WriteReply = false;
    Fake.SetRpcFault(kStartCombat, GetParam().ForcedStatus, GetParam().Timeouts, 0);
    std::vector<std::string> failures;
    const auto id = Client.Send<Rpc::StartCombatResponseProto>(
        CombatRequest(), [this](const Rpc::StartCombatResponseProto& reply) { Responses.push_back(reply); },
        [&failures](const RpcException& failure)
        { failures.push_back(Corvane::Platform::Mirrin::Rpc::ToString(failure.Status)); });
    ASSERT_TRUE(id);
    // Retries after timeouts can take several frames, so this pumps until the first failure; the
    // limit of 8 keeps a call that never ends from hanging the test.
    for (int i = 0; i < 8 && failures.empty(); ++i)
        Frame();
    EXPECT_EQ(failures, (std::vector<std::string>{GetParam().StatusName}));
    EXPECT_TRUE(Responses.empty());
    EXPECT_TRUE(Deltas.empty());
}

// With no error handler the response callback still runs, once, so a caller waiting for it is not
// left hanging. It gets a default-built response, which by itself does not tell the caller that
// the call failed; the log does.
TEST_P(FailedCall, WithoutAnErrorHandlerDeliversAnEmptyResponseAndLogsTheFailure)
{
    Combat.Reply = MutatingReply(StatusCode::SUCCESS, 99, CombatReply(StatusCode::SUCCESS));
    Combat.WriteReply = false;
    Fake.SetRpcFault(kStartCombat, GetParam().ForcedStatus, GetParam().Timeouts, 0);
    const auto id = Client.Send<Rpc::StartCombatResponseProto>(
        CombatRequest(), [this](const Rpc::StartCombatResponseProto& reply) { Responses.push_back(reply); });
    ASSERT_TRUE(id);
    for (int i = 0; i < 8 && Responses.empty(); ++i)
        Frame();
    ASSERT_EQ(Responses.size(), 1u);
    EXPECT_EQ(Responses[0], Rpc::StartCombatResponseProto{});
    EXPECT_TRUE(Deltas.empty());
    // The log names the envelope type, since that is the message actually sent; the code's name is
    // what identifies the call as start combat.
    EXPECT_TRUE(ConsoleHas(Core::Format("Rpc ID '{0}' of type ruvadi.protos.MutatingRPCRequest and code START_COMBAT "
                                        "failed with status '{1}'",
                                        *id, GetParam().StatusName)));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedCall,
                         testing::Values(FailureCase{"ServerError", 6, 0, "ServerError"},
                                         FailureCase{"AuthenticationError", 9, 0, "AuthenticationError"},
                                         FailureCase{"TimedOut", 0, 4, "NoRetriesError"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A missing payload on a successful call is not an error: the typed callback gets a default
// response. Bytes that are present but do not parse go to the failure handler instead.
TEST_F(MessageExtTest, ASuccessfulCallWithoutPayloadDeliversAnEmptyResponse)
{
    Combat.WriteReply = false;
    ASSERT_TRUE(SendCombat());
    Frame();
    ASSERT_EQ(Responses.size(), 1u);
    EXPECT_EQ(Responses[0], Rpc::StartCombatResponseProto{});
    EXPECT_TRUE(Deltas.empty());
}

TEST_F(MessageExtTest, ACancelledCallStillAppliesItsDeltaButRunsNoCallback)
{
    Combat.Reply = MutatingReply(StatusCode::SUCCESS, 42, CombatReply(StatusCode::SUCCESS));
    auto token = std::make_shared<Corvane::Platform::Mirrin::Tasks::CancellationToken>(Queue);
    ASSERT_TRUE(SendCombat(token));
    // Cancelled after the send but before Frame handles the reply: the server has already made the
    // change, so the local inventory must still follow it.
    token->SetCancelled(true);
    Frame();
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 42"}));
    EXPECT_TRUE(Responses.empty());
    EXPECT_EQ(Errors, 0);
}

// Cancelling by RPC id, as a feature does with the id Send returned: the server carried the call out, so its delta
// still lands; only the feature's callbacks are skipped. A read-only call cancelled the same way leaves no trace.
TEST_F(MessageExtTest, ACallCancelledByIdStillAppliesItsDeltaButRunsNoCallback)
{
    Combat.Reply = MutatingReply(StatusCode::SUCCESS, 42, CombatReply(StatusCode::SUCCESS));
    const auto id = SendCombat();
    ASSERT_TRUE(id);
    auto& rpc = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get()->RpcManager();
    rpc.Cancel(*id);
    // The cancelled call leaves the pending count at once, although its reply is still to come and
    // its delta is still applied in the next Frame.
    EXPECT_EQ(rpc.PendingRequestCount(), 0);
    Frame();
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 42"}));
    EXPECT_TRUE(Responses.empty());
    EXPECT_EQ(Errors, 0);
    rpc.Cancel(*id); // after the reply: nothing more happens
    Frame();
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 42"}));
}

TEST_F(MessageExtTest, AMutatingSendBeforeTheInventoryTimeIsSetFailsAndSendsNothing)
{
    // Clears the hook the fixture installed. Without a time the envelope cannot be stamped, so the
    // send fails at once instead of going out with a made-up value.
    Client.SetInventoryUpdateTime({});
    const auto id = SendCombat();
    ASSERT_FALSE(id);
    EXPECT_NE(id.Error().Message.find("no inventory time"), std::string::npos);
    EXPECT_EQ(Fake.SentRpcCount(), 0);
}

TEST_F(MessageExtTest, ARequestTypeWithoutARowFailsAndSendsNothing)
{
    // A response type is passed as the request because it surely has no row; the lookup fails with
    // NotFound before anything reaches the fake.
    const auto id = Client.Send<Rpc::StartCombatResponseProto>(Rpc::StartCombatResponseProto{}, {});
    ASSERT_FALSE(id);
    EXPECT_EQ(id.Error().Code, Core::ErrorCode::NotFound);
    EXPECT_EQ(Fake.SentRpcCount(), 0);
}

// Request types of the schema that the client binds to no method code: each is refused before anything goes out.
struct UnboundCase
{
    const char* Name;
    std::function<Core::Result<std::int32_t>(GameRpc&)> Send;
};

// Hides the request type behind a std::function, so that rows for different message types fit into
// one vector. Each call sends a default-built request.
template <class TRequest> UnboundCase Unbound(const char* name)
{
    return {name, [](GameRpc& client)
            {
                return client.Send(TRequest{});
            }};
}

TEST_F(MessageExtTest, RequestTypesBoundToNoMethodCodeAreRefusedAndNothingIsSent)
{
    const std::vector<UnboundCase> rows = {
        Unbound<Rpc::GetStatsRequestProto>("GetStats"),
        Unbound<Rpc::TestAuthRequestProto>("TestAuth"),
        Unbound<Rpc::RedeemGamePasscodeRequestProto>("RedeemGamePasscode"),
        Unbound<Rpc::DevResetCharacterUsageRequestProto>("DevResetCharacterUsage"),
        Unbound<Rpc::CompleteCampaignRewardNodeRequestProto>("CompleteCampaignRewardNode"),
        Unbound<Rpc::CompleteCampaignCinematicNodeRequestProto>("CompleteCampaignCinematicNode"),
        Unbound<Rpc::GetAchievementsRequestProto>("GetAchievements"),
        Unbound<Rpc::ClaimAchievementMilestoneRequestProto>("ClaimAchievementMilestone"),
        Unbound<Rpc::DevGetPoiObjectRequestProto>("DevGetPoiObject"),
        Unbound<Rpc::LeaderboardAddScoreRequestProto>("LeaderboardAddScore"),
        Unbound<Rpc::LeaderboardPushScoreRequestProto>("LeaderboardPushScore"),
        Unbound<Rpc::LeaderboardGetPlayerScoresRankingsRequestProto>("LeaderboardGetPlayerScoresRankings"),
        Unbound<Rpc::RedisIntegrationTestRequestProto>("RedisIntegrationTest"),
        Unbound<Rpc::GetPossibleRewardsRequestProto>("GetPossibleRewards"),
        Unbound<Rpc::GetAllRewardBoxesRequestProto>("GetAllRewardBoxes"),
    };
    for (const auto& row : rows)
    {
        const auto id = row.Send(Client);
        // Fatal, because the next checks read the error, which exists only on a failed result; the
        // row's name tells which type got through.
        ASSERT_FALSE(id) << row.Name;
        EXPECT_EQ(id.Error().Code, Core::ErrorCode::NotFound) << row.Name;
        EXPECT_NE(id.Error().Message.find("has no method code"), std::string::npos) << row.Name;
    }
    // Checked once after the loop, so it covers all the rows together.
    EXPECT_EQ(Fake.SentRpcCount(), 0);
}

TEST_F(MessageExtTest, AReplyThatDoesNotParseRunsNoResponseCallbackAndIsLogged)
{
    Combat.Reply = std::string("\x0a\x7f", 2); // a length beyond the bytes left
    ASSERT_TRUE(SendCombat());
    Frame();
    EXPECT_TRUE(Responses.empty());
    EXPECT_TRUE(Deltas.empty());
    // Unlike a missing payload, broken bytes count as a failure of the call, so exactly one of the
    // two callbacks runs.
    EXPECT_EQ(Errors, 1); // the caller's failure handler hears it
    EXPECT_TRUE(ConsoleHas("the reply does not parse"));
}

// A reply that comes after the logout detached the inventory belongs to the ended session: neither its reader nor
// its failure handler runs, so nothing of the next session hears a failure.
TEST_F(MessageExtTest, AnInventoryReplyAfterTheSessionEndedIsDroppedWithoutACallback)
{
    // Only the update hook is cleared. The time hook stays, so the request is still wrapped and
    // sent, and the drop happens when the reply arrives.
    Client.SetInventoryUpdate({});
    Combat.Reply = MutatingReply(StatusCode::SUCCESS, 3, CombatReply(StatusCode::SUCCESS));
    ASSERT_TRUE(SendCombat());
    Frame();
    EXPECT_TRUE(Responses.empty());
    EXPECT_TRUE(Deltas.empty());
    EXPECT_EQ(Errors, 0);
}

} // namespace
} // namespace Ruvadi::Platform::Network::Testing
