#pragma once
// The social client's tests against the plug-in stand-in: the plug-in started on a runtime (installed for the
// routine host), and a scripted social proxy on the platform action 5012 that records every envelope and answers
// each one with the next scripted envelope, else the envelope scripted for its action code, else an empty
// COMPLETED one. Test-only.

#include "core/Singleton.h"
#include "login/tests/FutureOutcome.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/tests/RecordingStream.h"
#include "protocol/platform/ProxyRpc.msg.h"
#include "social/client/SocialRpcHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::SocialClientApis::Testing
{

using Envelope = Platform::Internal::Protos::ProxyResponseProto;
using EnvelopeStatus = Envelope::Types::Status;
using Auth::Testing::Outcome;
using Auth::Testing::Watch;

struct SentEnvelope
{
    std::uint32_t Action = 0;
    std::string Host;
    std::string Payload;
};

// The proxy side of action 5012.
struct ScriptedSocialProxy
{
    std::int32_t RpcStatus = 1; // RpcStatus::Success
    std::deque<std::string> NextReplies;
    std::map<std::uint32_t, std::string> RepliesByAction;
    std::vector<SentEnvelope> Sent;
    std::string Unparsed; // an envelope body that did not parse as a request

    static std::int32_t Answer(void* user, std::int32_t, const std::uint8_t* body, std::int32_t size,
                               Mirrin::Native::KestroFakeWriteFn write, void* writeContext)
    {
        auto& self = *static_cast<ScriptedSocialProxy*>(user);
        const std::string bytes(reinterpret_cast<const char*>(body), static_cast<std::size_t>(size));
        auto request = Platform::Internal::Protos::ProxyRequestProto::ParseFrom(bytes);
        std::string reply;
        if (!request)
            self.Unparsed = bytes;
        else
        {
            self.Sent.push_back({request->Action, request->Host, request->Payload});
            if (!self.NextReplies.empty())
            {
                reply = std::move(self.NextReplies.front());
                self.NextReplies.pop_front();
            }
            else if (auto found = self.RepliesByAction.find(request->Action); found != self.RepliesByAction.end())
                reply = found->second;
            else
                reply = MakeEnvelope(EnvelopeStatus::COMPLETED, "", "");
        }
        write(writeContext, reinterpret_cast<const std::uint8_t*>(reply.data()),
              static_cast<std::int32_t>(reply.size()));
        return self.RpcStatus;
    }

    [[nodiscard]] static std::string MakeEnvelope(EnvelopeStatus status, std::string assignedHost, std::string payload)
    {
        Envelope envelope;
        envelope.Status = status;
        envelope.AssignedHost = std::move(assignedHost);
        envelope.Payload = std::move(payload);
        return envelope.ToByteArray();
    }
};

class SocialProxyFixture : public Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
        Debugging::LogService::RegisterLogStream(m_log);
        m_rpc = &Start().RpcManager();
        m_runtime->SetActiveScene(m_runtime->LoadScene("Map"));
        m_runtimeSwap = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(*m_runtime);
        Fake.SetRpcHandler(Internal::SocialRpcHandler::kProxySocialAction, &ScriptedSocialProxy::Answer, &Proxy);
    }

    void TearDown() override
    {
        m_runtimeSwap = {};
        Debugging::LogService::ClearLogStreams();
        PluginFixture::TearDown();
    }

    // The next reply envelope, once.
    void ReplyNext(EnvelopeStatus status, std::string payload = {}, std::string assignedHost = {})
    {
        Proxy.NextReplies.push_back(
            ScriptedSocialProxy::MakeEnvelope(status, std::move(assignedHost), std::move(payload)));
    }
    // Every later reply to the action that no ReplyNext covers.
    template <typename TReply> void ReplyTo(Internal::SocialAction action, const TReply& reply)
    {
        Proxy.RepliesByAction[static_cast<std::uint32_t>(action)] =
            ScriptedSocialProxy::MakeEnvelope(EnvelopeStatus::COMPLETED, "", reply.ToByteArray());
    }

    // Frames until the outcome completed (twenty at most).
    template <typename T> void FinishOutcome(const Outcome<T>& outcome)
    {
        for (int frame = 0; frame < 20 && !outcome.Completed; ++frame)
            Frame();
    }
    template <typename T> std::shared_ptr<Outcome<T>> Finish(Promises::Future<T> future)
    {
        auto outcome = Watch(std::move(future));
        FinishOutcome(*outcome);
        return outcome;
    }
    std::shared_ptr<Outcome<bool>> Finish(Promises::Future<> future)
    {
        auto outcome = Watch(std::move(future));
        FinishOutcome(*outcome);
        return outcome;
    }

    // The last request that reached the proxy, parsed as TRequest.
    template <typename TRequest> std::optional<TRequest> LastRequest() const
    {
        if (Proxy.Sent.empty())
            return std::nullopt;
        auto parsed = TRequest::ParseFrom(Proxy.Sent.back().Payload);
        if (!parsed)
            return std::nullopt;
        return std::move(*parsed);
    }

    // The platform log lines of the channel that contain the text.
    [[nodiscard]] int ChannelLogged(std::string_view channel, std::string_view text) const
    {
        return static_cast<int>(std::count_if(
            m_log->Lines.begin(), m_log->Lines.end(),
            [&](const auto& line) { return line.Channel == channel && line.Message.find(text) != std::string::npos; }));
    }

    std::shared_ptr<Debugging::Testing::RecordingStream> m_log =
        std::make_shared<Debugging::Testing::RecordingStream>();
    Mirrin::Rpc::IRpcManager* m_rpc = nullptr;
    ScriptedSocialProxy Proxy;
    Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore m_runtimeSwap;
};

} // namespace Corvane::Platform::SocialClientApis::Testing
