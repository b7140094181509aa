#pragma once
// The answer of a call whose typed reply carries its status in its Result field: the envelope and the typed reply
// both carry status, and nothing changes until the handler adds records.
//
//     auto answer = StatusAnswer<Rpc::CineCompleteResponseProto>(StatusCode::SUCCESS);

#include "plugin/fakegame/FakeGameServer.h"

namespace Ruvadi::FakeGame
{

template <class Reply> [[nodiscard]] MutatingAnswer StatusAnswer(Protos::StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    Reply reply;
    reply.Result = status;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

} // namespace Ruvadi::FakeGame
