#pragma once
// The social actions the fake social service answers, one row per action code. Each family of actions adds its rows
// (FakeSocialActions.h); FakeSocialServer looks every request's code up here and calls the row under its lock, with
// the state the row reads and changes. Built once when the server is made, then only read.
//
//     table.Add<P::IsMyFriendProto, P::IsMyFriendOutProto>(
//         Action::IS_MY_FRIEND, [](FakeSocialState& s, const P::IsMyFriendProto& in, P::IsMyFriendOutProto& out)
//         { out.IsFriend = ...; });
//     const auto inner = table.Answer(state, code, requestBytes); // ACTION_NOT_FOUND for a code without a row

#include "plugin/fakegame/FakeSocialState.h"
#include "protocol/platform/ProxyRpc.msg.h"
#include "protocol/social/SocialActions.msg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeSocialActionTable
{
public:
    using Action = Corvane::Platform::Internal::Protos::SocialActions::SocialAction;
    using EnvelopeStatus = Corvane::Platform::Internal::Protos::ProxyResponseProto::Types::Status;

    // The serialized inner reply, or the envelope status that refuses the request (then without payload).
    struct Inner
    {
        EnvelopeStatus Status = EnvelopeStatus::COMPLETED;
        std::string Payload;
    };

    // The row of action: its request bytes parse as a TRequest (else BAD_REQUEST), and the reply is a TReply that
    // handle(state, request, reply) fills in, unless a result scripted for the code is due (FakeSocialCommon::Results)
    // and TReply has a Result or Status field: then that result alone is the reply and nothing changes.
    template <class TRequest, class TReply, class THandle> void Add(Action action, THandle handle)
    {
        const auto code = static_cast<std::uint32_t>(action);
        m_rows[code] = [code, handle = std::move(handle)](FakeSocialState& state, std::string_view bytes)
        {
            auto request = TRequest::ParseFrom(bytes);
            if (!request)
                return Inner{EnvelopeStatus::BAD_REQUEST, {}};
            TReply reply;
            if (!TakeScriptedOutcome(state.Common->Results[code], reply))
                handle(state, *request, reply);
            return Inner{EnvelopeStatus::COMPLETED, reply.ToByteArray()};
        };
    }

    // The answer to one request of code; ACTION_NOT_FOUND when no row answers the code.
    [[nodiscard]] Inner Answer(FakeSocialState& state, std::uint32_t code, std::string_view request) const
    {
        const auto row = m_rows.find(code);
        if (row == m_rows.end())
            return Inner{EnvelopeStatus::ACTION_NOT_FOUND, {}};
        return row->second(state, request);
    }

private:
    using Row = std::function<Inner(FakeSocialState& state, std::string_view request)>;

    // Puts the next scripted result of script into the reply's Result (or Status) field and uses it up; false, using
    // nothing, when none is due or the reply carries no such field.
    template <class TReply> static bool TakeScriptedOutcome(std::vector<std::int32_t>& script, TReply& reply)
    {
        if (script.empty())
            return false;
        if constexpr (requires { reply.Result; })
            reply.Result = static_cast<decltype(reply.Result)>(script.front());
        else if constexpr (requires { reply.Status; })
            reply.Status = static_cast<decltype(reply.Status)>(script.front());
        else
            return false;
        script.erase(script.begin());
        return true;
    }

    std::map<std::uint32_t, Row> m_rows;
};

} // namespace Ruvadi::Plugin::FakeGame
