#pragma once
// What the vault screens share to make their elements under their controller id, and to send a request of theirs:
// the game RPC client's send, or a failure value when the client is missing. Main thread.
//
//     const VaultElements make{VaultController::kId};
//     m_back = make.Button("vault_back_button", [this] { OnBackButton(); });

#include "core/Result.h"
#include "core/Singleton.h"
#include "platform/network/IGameRpc.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/TextElement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Economy::Vault
{

struct VaultElements
{
    const char* ControllerId;

    [[nodiscard]] std::shared_ptr<UI::Framework::RectElement> Rect(std::string id, bool active) const
    {
        return UI::Framework::MakeElement<UI::Framework::RectElement>(std::move(id), std::string(ControllerId), active);
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::TextElement> Text(std::string id) const
    {
        return UI::Framework::MakeElement<UI::Framework::TextElement>(std::move(id), std::string(ControllerId));
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::ImageElement> Image(std::string id) const
    {
        return UI::Framework::MakeElement<UI::Framework::ImageElement>(std::move(id), std::string(ControllerId),
                                                                       std::string(), 1.0f);
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::ButtonElement> Button(std::string id, std::function<void()> onClick,
                                                                       std::string label = {}) const
    {
        return UI::Framework::MakeElement<UI::Framework::ButtonElement>(
            std::move(id), std::string(ControllerId), std::move(label), std::string(), std::move(onClick),
            UI::Framework::TextReferenceList());
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::SliderElement> Slider(std::string id,
                                                                       std::function<void(float)> onChanged) const
    {
        return UI::Framework::MakeElement<UI::Framework::SliderElement>(std::move(id), std::string(ControllerId), 0.0f,
                                                                        1.0f, std::move(onChanged));
    }
};

// The request sent through the game RPC client (the reply's delta applied before onReply runs); a failure value
// when there is no client or the client could not send it.
template <class TResponse, class TRequest>
[[nodiscard]] Core::Result<std::int32_t> SendVaultRequest(const TRequest& request,
                                                          Platform::Network::ResponseCallback<TResponse> onReply,
                                                          Platform::Network::ErrorCallback onError)
{
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: without the client nothing is sent
    if (rpc == nullptr)
        return Core::Result<std::int32_t>::Fail(Core::ErrorCode::NotFound, "no game RPC client");
    return rpc->Send<TResponse>(request, std::move(onReply), std::move(onError));
}

} // namespace Ruvadi::Economy::Vault
