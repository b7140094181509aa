#pragma once
// The answer of a call whose typed reply carries its status in its Result field (or the field named): the envelope
// and the typed reply both carry status, and nothing changes until the handler adds records.
//
//     auto answer = StatusAnswer<Rpc::CineCompleteResponseProto>(StatusCode::SUCCESS);
//     auto other = StatusAnswer<Rpc::CompleteTutorialResultsProto, &Rpc::CompleteTutorialResultsProto::Status>(status);

#include "plugin/fakegame/FakeGameServer.h"

namespace Ruvadi::Plugin::FakeGame
{

template <class Reply, auto StatusField = &Reply::Result>
[[nodiscard]] MutatingAnswer StatusAnswer(Protos::StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    Reply reply;
    reply.*StatusField = status;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
