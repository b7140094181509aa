// The friend-cap check of an accept in the fake: room on both sides unless scripted, the scripted flags in order,
// the inviters asked about, and a refused body.

#include "plugin/fakegame/FakeFriendsServer.h"

#include "platform/mirrin/RpcStatus.h"
#include "protocol/gamerpc/FriendsRpc.msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Corvane::Platform::Mirrin::Rpc::RpcStatus;

// Asks the fake friends server directly, without a client, whether an invite may be accepted, and
// checks its two list-full flags. Check serialises a request, expects a Success status and turns
// the reply into a short text. Scripted flag pairs are used up one per parsed request, so the
// order of the checks decides the answers.
class FakeFriendsServerTest : public testing::Test
{
protected:
    // "host:full|room sender:full|room" of one check for the inviter's account id.
    std::string Check(const std::string& sender)
    {
        Protos::Rpc::ValidateAcceptFriendInviteRequestProto request;
        request.SenderCvxAccountId = sender;
        std::string reply;
        EXPECT_EQ(Server.Answer(request.ToByteArray(), reply), static_cast<std::int32_t>(RpcStatus::Success));
        const auto parsed = Protos::Rpc::ValidateAcceptFriendInviteResponseProto::ParseFrom(reply);
        // A reply that does not parse becomes a text no test expects, so the comparison fails
        // instead of an empty result being read.
        if (!parsed)
            return "unparsed";
        return std::string("host:") + (parsed->HostFriendListFull ? "full" : "room") +
               " sender:" + (parsed->SenderFriendListFull ? "full" : "room");
    }

    FakeFriendsServer Server{Corvane::Platform::Mirrin::Native::KestroFakeControl{}};
};

TEST_F(FakeFriendsServerTest, BothListsHaveRoomUnlessScriptedThenTheScriptComesInOrder)
{
    EXPECT_EQ(Check("cvx-9103"), "host:room sender:room");
    // Three pairs serve the next three checks; the fourth finds the script empty and gets room on
    // both sides again.
    Server.ScriptFullFlags(
        {{.Host = true, .Sender = false}, {.Host = false, .Sender = true}, {.Host = true, .Sender = true}});
    EXPECT_EQ(Check("cvx-9103"), "host:full sender:room");
    EXPECT_EQ(Check("cvx-9105"), "host:room sender:full");
    EXPECT_EQ(Check("cvx-9105"), "host:full sender:full");
    EXPECT_EQ(Check("cvx-9105"), "host:room sender:room");
    // Senders are listed in call order with repeats, whether or not a script decided the answer.
    EXPECT_EQ(Server.CheckedSenders(),
              (std::vector<std::string>{"cvx-9103", "cvx-9103", "cvx-9105", "cvx-9105", "cvx-9105"}));
}

TEST_F(FakeFriendsServerTest, ABodyThatDoesNotParseIsRefusedAndTakesNoScriptedAnswer)
{
    Server.ScriptFullFlags({{.Host = true, .Sender = true}});
    std::string reply;
    // The refused body must not use up the scripted pair: the Check below still receives it.
    EXPECT_EQ(Server.Answer("\x0a\x05x", reply), static_cast<std::int32_t>(RpcStatus::ActionError));
    EXPECT_TRUE(reply.empty());
    EXPECT_EQ(Check("cvx-9103"), "host:full sender:full");
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
