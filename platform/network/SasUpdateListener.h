#pragma once
// The system that receives the server's pushes (pushed actions of SAS_UPDATE, each a MutatingSasUpdate): applies
// a push's inventory delta through the game RPC client's (IGameRpc) inventory hook, then parses the push message by its
// kind and publishes it on the global channel of its type. Installed at boot; main thread.

#include "core/Result.h"
#include "platform/mirrin/DownstreamAction.h"
#include "platform/network/ISasUpdateListener.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Ruvadi::Platform::Network
{

class SasUpdateListener final : public ISasUpdateListener
{
public:
    using PushBatch = std::vector<
        std::shared_ptr<const Corvane::Platform::Mirrin::Rpc::DownstreamActionOf<Protos::MutatingSasUpdate>>>;
    // One row of the push table: the message type of a push kind and how to parse and publish it.
    struct Action
    {
        std::type_index Type;
        // Parses the bytes and sends the message on its channel; false when they do not parse.
        bool (*ParseAndPublish)(std::string_view bytes);
    };

    // Boot method: constructs the listener and installs it in the service locator as ISasUpdateListener.
    static void Create();

    SasUpdateListener();
    SasUpdateListener(const SasUpdateListener&) = delete;
    SasUpdateListener& operator=(const SasUpdateListener&) = delete;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}

    // The listener given to the action manager: every push of the batch in order; one that fails is logged and the
    // rest of the batch is still handled.
    void OnSasUpdateReceived(const PushBatch& actions);

    [[nodiscard]] std::size_t PushKindCount() const override { return m_codeToAction.size(); }

private:
    void FillPushTable();
    // Applies the push's delta and publishes its message; the reason when either cannot be done.
    [[nodiscard]] Core::Result<void> Handle(const Protos::MutatingSasUpdate& update);

    std::map<std::int32_t, Action> m_codeToAction;
    bool m_listenerSetup = false;
};

} // namespace Ruvadi::Platform::Network
