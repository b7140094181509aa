#pragma once
// The game RPC stack (the game RPC client, the plug-in client, our libCorvaneLabsPlugin.so) over the fake game server
// holding the default data: the base of the tests that play calls through the whole client down to the fake's
// handlers. Test-only.

#include "platform/network/tests/GameRpcFixture.h"
#include "plugin/fakegame/FakeGameServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Ruvadi::FakeGame::Testing
{

class FakeGameFixture : public Network::Testing::GameRpcFixture
{
protected:
    void SetUp() override
    {
        GameRpcFixture::SetUp();
        auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
        ASSERT_TRUE(data) << data.Error().Message;
        Game = std::make_unique<FakeGameServer>(Fake, std::move(*data));
        Game->Install();
    }
    void TearDown() override
    {
        Game.reset();
        GameRpcFixture::TearDown();
    }

    // The reply after the next frame, or nothing when the call failed (counted in CallFailures).
    template <class Reply, class Request> std::optional<Reply> SendForReply(const Request& request)
    {
        std::optional<Reply> reply;
        const auto id = Client.template Send<Reply>(
            request, [&](const Reply& response) { reply = response; },
            [this](const Network::RpcException&) { ++CallFailures; });
        EXPECT_TRUE(id);
        Frame();
        return reply;
    }

    std::unique_ptr<FakeGameServer> Game;
    int CallFailures = 0;
};

} // namespace Ruvadi::FakeGame::Testing
