#pragma once
// The server side of a platform service reached through one proxy action (the account service 600005, the CRM
// service 680000, the social service 5012): it opens the envelope, hands the method number and the inner request to
// the service's answer, and wraps the inner reply in an envelope of the OK status; a service whose envelope carries
// more than that (the social service's routing host) answers the whole envelope itself. Its next envelopes can be
// scripted as the faults a client must survive: another envelope status (a named one or a number the status names no
// value for, with an error text), an OK envelope with an empty payload, one whose payload does not parse, or an
// envelope that does not parse. Time-outs come from the stand-in's SetRpcFault. The stand-in calls it on the thread
// that sends the RPC; the script is locked.

#include "platform/mirrin/tests/KestroFakeControl.h"
#include "plugin/fakegame/RpcBoundary.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

struct ProxyFault
{
    enum class Kind
    {
        Status,             // an envelope of this status and error text, no payload
        EmptyPayload,       // an OK envelope without payload
        UnparsablePayload,  // an OK envelope whose payload is no message
        UnparsableEnvelope, // a reply no envelope parses from
    };
    Kind What = Kind::Status;
    std::int32_t Status = 0;
    std::string ErrorMessage;
};

// The inner request of a method, or none when its bytes are no such message.
template <typename T> std::optional<T> ParseInner(std::string_view bytes)
{
    auto parsed = T::ParseFrom(bytes);
    if (!parsed)
        return std::nullopt;
    return std::move(*parsed);
}

template <typename TRequestEnvelope, typename TResponseEnvelope> class FakeProxyServer
{
public:
    using Status = typename TResponseEnvelope::Types::Status;
    // The serialized inner reply of a method; none for a method the service does not know.
    using Answer = std::function<std::optional<std::string>(std::uint32_t method, std::string_view request)>;
    // The whole reply envelope to a request envelope that parsed.
    using EnvelopeAnswer = std::function<TResponseEnvelope(const TRequestEnvelope& request)>;

    FakeProxyServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, std::int32_t action,
                    Status okStatus, Status unknownMethodStatus, Answer answer)
        : m_control(control), m_action(action), m_okStatus(okStatus), m_unknownMethodStatus(unknownMethodStatus),
          m_answer(std::move(answer))
    {
    }
    FakeProxyServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, std::int32_t action,
                    Status okStatus, Status badEnvelopeStatus, EnvelopeAnswer answer)
        : m_control(control), m_action(action), m_okStatus(okStatus), m_unknownMethodStatus(badEnvelopeStatus),
          m_envelopeAnswer(std::move(answer))
    {
    }
    ~FakeProxyServer()
    {
        // The stand-in must not call into a server that is gone.
        if (m_installed)
            m_control.SetRpcHandler(m_action, nullptr, nullptr);
    }
    FakeProxyServer(const FakeProxyServer&) = delete;
    FakeProxyServer& operator=(const FakeProxyServer&) = delete;

    void Install()
    {
        m_control.SetRpcHandler(m_action, &FakeProxyServer::OnRpc, this);
        m_installed = true;
    }

    // The next envelopes, in order; once used, it answers normally again.
    void Script(std::vector<ProxyFault> faults)
    {
        std::lock_guard lock(m_mutex);
        m_script.insert(m_script.end(), faults.begin(), faults.end());
    }

    // The serialized reply envelope to a serialized request envelope.
    [[nodiscard]] std::string AnswerEnvelope(std::string_view body)
    {
        // A length-delimited field announcing more bytes than follow: nothing parses from it.
        static constexpr std::string_view kUnparsable = "\x1a\x05x";
        TResponseEnvelope reply;
        if (auto fault = NextScripted())
        {
            switch (fault->What)
            {
            case ProxyFault::Kind::Status:
                reply.Status = static_cast<Status>(fault->Status);
                SetErrorText(reply, fault->ErrorMessage);
                return reply.ToByteArray();
            case ProxyFault::Kind::EmptyPayload:
                reply.Status = m_okStatus;
                return reply.ToByteArray();
            case ProxyFault::Kind::UnparsablePayload:
                reply.Status = m_okStatus;
                reply.Payload = std::string(kUnparsable);
                return reply.ToByteArray();
            case ProxyFault::Kind::UnparsableEnvelope:
                return std::string(kUnparsable);
            }
        }
        const auto request = TRequestEnvelope::ParseFrom(body);
        if (!request)
        {
            reply.Status = m_unknownMethodStatus;
            SetErrorText(reply, "the request envelope does not parse");
            return reply.ToByteArray();
        }
        if (m_envelopeAnswer)
            return m_envelopeAnswer(*request).ToByteArray();
        auto inner = m_answer(request->Action, request->Payload);
        if (!inner)
        {
            reply.Status = m_unknownMethodStatus;
            SetErrorText(reply, "unknown method " + std::to_string(request->Action));
            return reply.ToByteArray();
        }
        reply.Status = m_okStatus;
        reply.Payload = std::move(*inner);
        return reply.ToByteArray();
    }

private:
    // Envelopes without an error text (the social proxy's) carry the status alone.
    static void SetErrorText(TResponseEnvelope& reply, std::string text)
    {
        if constexpr (requires { reply.ErrorMessage; })
            reply.ErrorMessage = std::move(text);
    }

    static std::int32_t OnRpc(void* user, std::int32_t, const std::uint8_t* body, std::int32_t size,
                              Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext)
    {
        auto& self = *static_cast<FakeProxyServer*>(user);
        return AnswerAtBoundary(body, size, write, writeContext,
                                [&](std::string_view request, std::string& reply)
                                {
                                    reply = self.AnswerEnvelope(request);
                                    return static_cast<std::int32_t>(
                                        Corvane::Platform::Mirrin::Rpc::RpcStatus::Success);
                                });
    }

    [[nodiscard]] std::optional<ProxyFault> NextScripted()
    {
        std::lock_guard lock(m_mutex);
        if (m_script.empty())
            return std::nullopt;
        auto next = m_script.front();
        m_script.pop_front();
        return next;
    }

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    std::int32_t m_action;
    Status m_okStatus;
    Status m_unknownMethodStatus;
    Answer m_answer;
    EnvelopeAnswer m_envelopeAnswer;
    std::mutex m_mutex;
    std::deque<ProxyFault> m_script;
    bool m_installed = false;
};

} // namespace Ruvadi::Plugin::FakeGame
