#pragma once
// The game RPC stack (the game RPC client, the plug-in client, our libCorvaneLabsPlugin.so) over the fake game server
// holding the default data: the base of the tests that play calls through the whole client down to the fake's
// handlers. Test-only.

#include "platform/network/tests/GameRpcFixture.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Plugin::FakeGame::Testing
{

class FakeGameFixture : public Platform::Network::Testing::GameRpcFixture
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

    // The reply after the next frame, or nothing when the call failed (counted in Failures).
    template <class Reply, class Request> std::optional<Reply> Send(const Request& request)
    {
        std::optional<Reply> reply;
        const auto id = Client.Send<Reply>(
            request, [&](const Reply& response) { reply = response; },
            [this](const Platform::Network::RpcException&) { ++Failures; });
        EXPECT_TRUE(id);
        Frame();
        return reply;
    }

    // The vault quantities of the last delta, by item.
    [[nodiscard]] std::map<std::string, int> LastVaultDelta() const
    {
        using Protos::Inventory::RuvadiInventoryItemProto;
        std::map<std::string, int> held;
        if (Deltas.empty())
            return held;
        for (const auto& entry : Deltas.back().InventoryItem)
            if (auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item());
                record && record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
                held[record->PlayerVaultItem().RefViId] = record->PlayerVaultItem().Quantity;
        return held;
    }

    std::unique_ptr<FakeGameServer> Game;
    int Failures = 0;
};

} // namespace Ruvadi::Plugin::FakeGame::Testing
