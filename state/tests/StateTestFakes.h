#pragma once
// Hand-written fakes that the state managers' tests (and the tests of their readers) share: a player that has only a
// level and an alias, and a game RPC client that records every request and answers it from a script. Main thread, like
// the managers.

#include "platform/network/IGameRpc.h"
#include "state/api/IPlayerManager.h"

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{

// The player's level and alias, and nothing else.
class FixedLevelPlayer final : public IPlayerManager
{
public:
    std::int32_t Level = 7;
    std::string Alias;
    [[nodiscard]] std::string PlayerAlias() const override { return Alias; }
    [[nodiscard]] std::optional<std::string> PlayerCodename() const override { return std::nullopt; }
    [[nodiscard]] std::int32_t PlayerLevel() const override { return Level; }
    [[nodiscard]] std::optional<std::string> PlayerId() const override { return std::nullopt; }
    [[nodiscard]] std::optional<std::string> HelpshiftPlayerId() const override { return std::nullopt; }
    void SetPlayerCodename(const std::string&, CodenameCallback) override {}
    [[nodiscard]] Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    [[nodiscard]] std::optional<Protos::Gmt::HeroAttributesProto> GetPlayerAttributes() override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::uint32_t PresetIndex() const override { return 0; }
};

// Records every request and answers it from a script: a reply's bytes, or a failed call.
class ScriptedRpc final : public Platform::Network::IGameRpc
{
public:
    struct Sent
    {
        std::string Type;
        std::string Bytes;
    };
    std::vector<Sent> Requests;
    std::optional<std::string> NextReply; // bytes handed to the reader
    bool NextFails = false;               // the call fails through onError
    bool RefuseToSend = false;            // SendRequest itself fails

    void SetInventoryUpdate(InventoryUpdateFn) override {}
    void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
    [[nodiscard]] bool HasInventoryUpdate() const override { return true; }
    [[nodiscard]] bool HasInventoryUpdateTime() const override { return true; }
    [[nodiscard]] Core::Result<void> ApplyInventoryDelta(const Platform::Network::InventoryDeltaProto&) override
    {
        return Core::Result<void>::Fail(Core::ErrorCode::Internal, "no inventory update is set");
    }
    [[nodiscard]] Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& type, std::string bytes,
                                                         Platform::Network::ReplyReader reader,
                                                         Platform::Network::ErrorCallback onError,
                                                         Platform::Network::CancelTokenPtr) override
    {
        if (RefuseToSend)
            return Core::Result<std::int32_t>::Fail(Core::ErrorCode::InvalidInput, "refused");
        Requests.push_back({std::string(type.FullName), std::move(bytes)});
        if (NextFails && onError)
            onError(Platform::Network::RpcException(1, Corvane::Platform::Mirrin::Rpc::RpcStatus::ServerError, "down"));
        else if (NextReply && reader)
            (void)reader(*NextReply);
        return static_cast<std::int32_t>(Requests.size());
    }
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string, std::int32_t, bool, std::string_view, Platform::Network::ReplyReader,
                       Platform::Network::ErrorCallback, Platform::Network::CancelTokenPtr) override
    {
        return nullptr;
    }
};

} // namespace Ruvadi::State::Testing
