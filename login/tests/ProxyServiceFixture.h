#pragma once
// The account-service and CRM-service clients' tests: the plug-in stand-in started on a runtime, one scripted
// server on the proxy action, readers of the sent envelope and its inner request, and the RPC facts the stand-in
// recorded (time-out, retry delay). Test-only.

#include "login/tests/FutureOutcome.h"
#include "login/tests/ScriptedRpcServer.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::Auth::Testing
{

class ProxyServiceFixture : public Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
        Debugging::LogService::RegisterLogStream(m_log);
    }

    void TearDown() override
    {
        Debugging::LogService::ClearLogStreams();
        PluginFixture::TearDown();
    }

    // Whether a platform log line of the channel contains the text.
    [[nodiscard]] bool ChannelLogged(std::string_view channel, std::string_view text) const
    {
        return std::any_of(m_log->Lines.begin(), m_log->Lines.end(),
                           [&](const auto& line)
                           { return line.Channel == channel && line.Message.find(text) != std::string::npos; });
    }

    // Starts the plug-in with a scripted server on the action.
    void StartServer(std::int32_t action)
    {
        m_rpc = &Start().RpcManager();
        Fake.SetRpcHandler(action, &ScriptedRpcServer::Answer, &m_server);
    }

    // The scripted server's next replies: an envelope of the status, payload and error text.
    template <typename TEnvelope>
    void ReplyEnvelope(typename TEnvelope::Types::Status status, std::string payload, std::string errorMessage)
    {
        TEnvelope envelope;
        envelope.Status = status;
        envelope.Payload = std::move(payload);
        envelope.ErrorMessage = std::move(errorMessage);
        m_server.Reply = envelope.ToByteArray();
    }

    // Frames until the future completes (ten at most).
    template <typename T> std::shared_ptr<Outcome<T>> Finish(Promises::Future<T> future)
    {
        auto outcome = Watch(std::move(future));
        for (int frame = 0; frame < 10 && !outcome->Completed; ++frame)
            Frame();
        return outcome;
    }

    // The one envelope the server received, parsed as TEnvelope.
    template <typename TEnvelope> std::optional<TEnvelope> SentEnvelope() const
    {
        EXPECT_EQ(m_server.Bodies.size(), 1u);
        if (m_server.Bodies.size() != 1)
            return std::nullopt;
        auto parsed = TEnvelope::ParseFrom(std::string_view(m_server.Bodies[0]));
        if (!parsed)
            return std::nullopt;
        return std::move(*parsed);
    }

    [[nodiscard]] Mirrin::Native::KestroFakeSentRpc LastSentRpc() const
    {
        Mirrin::Native::KestroFakeSentRpc sent{};
        const auto count = Fake.SentRpcCount();
        EXPECT_GT(count, 0);
        if (count > 0)
            Fake.GetSentRpc(count - 1, &sent);
        return sent;
    }

    std::shared_ptr<Debugging::Testing::RecordingStream> m_log =
        std::make_shared<Debugging::Testing::RecordingStream>();
    Mirrin::Rpc::IRpcManager* m_rpc = nullptr;
    ScriptedRpcServer m_server;
};

} // namespace Corvane::Platform::Auth::Testing
