#pragma once
// Tests of the game's RPC client and push listener through our own libCorvaneLabsPlugin.so: the plug-in client is
// started as in the plug-in's own tests and installed in the service locator, the inventory hooks record what they
// get, and a scripted answer stands in for the game server's handler of one method.

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/network/GameRpc.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Ruvadi::Platform::Network::Testing
{

// The game server's answer to every action of one method: the status and the reply bytes (none when empty); the
// bodies it received are kept.
struct ScriptedAnswer
{
    std::int32_t Status = 1;
    std::string Reply;
    bool WriteReply = true;
    std::vector<std::string> Bodies;

    static std::int32_t Answer(void* user, std::int32_t /*method*/, const std::uint8_t* body, std::int32_t size,
                               Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext)
    {
        auto& self = *static_cast<ScriptedAnswer*>(user);
        self.Bodies.emplace_back(reinterpret_cast<const char*>(body), static_cast<std::size_t>(size));
        if (self.WriteReply)
            write(writeContext, reinterpret_cast<const std::uint8_t*>(self.Reply.data()),
                  static_cast<std::int32_t>(self.Reply.size()));
        return self.Status;
    }
};

class GameRpcFixture : public Corvane::Platform::Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        auto& plugin = Start();
        // Borrowed: the fixture's initializer owns the plug-in.
        m_pluginSwap = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Temp(
            std::shared_ptr<Corvane::Platform::Mirrin::IMirrinPlugin>(std::shared_ptr<void>{}, &plugin));
        m_rpcSwap = Core::Singleton<IGameRpc>::Temp(Client);
        Client.SetInventoryUpdate(
            [this](const InventoryDeltaProto& delta)
            {
                Deltas.push_back(delta);
                Events.push_back("delta " + std::to_string(delta.NewTimestamp));
                return Core::Result<void>::Ok();
            });
        Client.SetInventoryUpdateTime([this] { return InventoryTime; });
    }

    void TearDown() override
    {
        Client.SetInventoryUpdate({});
        Client.SetInventoryUpdateTime({});
        m_rpcSwap.Dispose();
        m_pluginSwap.Dispose();
        PluginFixture::TearDown();
    }

    void Answer(std::int32_t method, ScriptedAnswer& answer)
    {
        Fake.SetRpcHandler(method, &ScriptedAnswer::Answer, &answer);
    }

    [[nodiscard]] bool ConsoleHas(std::string_view text) const
    {
        const auto texts = Console.Texts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    GameRpc Client;
    Core::Testing::LogCapture Console;
    std::int64_t InventoryTime = 0;
    std::vector<InventoryDeltaProto> Deltas;
    std::vector<std::string> Events;

private:
    Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Restore m_pluginSwap;
    Core::Singleton<IGameRpc>::Restore m_rpcSwap;
};

} // namespace Ruvadi::Platform::Network::Testing
