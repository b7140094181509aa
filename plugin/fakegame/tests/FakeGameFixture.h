#pragma once
// The game RPC stack (the game RPC client, the plug-in client, our libCorvaneLabsPlugin.so) over the fake game server
// holding the default data: the base of the tests that play calls through the whole client down to the fake's
// handlers. Test-only.

#include "platform/network/tests/GameRpcFixture.h"
#include "plugin/fakegame/FakeGameServer.h"

#include <gtest/gtest.h>

#include <memory>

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

    std::unique_ptr<FakeGameServer> Game;
};

} // namespace Ruvadi::FakeGame::Testing
