#pragma once
// One action of an RPC: a method code, the serialized payload and the receiver of its response (called on the
// plug-in's thread; the RPC manager's receivers move the work to the main thread).

#include "platform/mirrin/ActionResponse.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvane::Platform::Mirrin::Rpc
{

class IActionRequest
{
public:
    virtual ~IActionRequest() = default;
    [[nodiscard]] virtual std::int32_t Method() const = 0;
    [[nodiscard]] virtual const std::string& Payload() const = 0; // the serialized message
    virtual void OnResponse(std::shared_ptr<const IActionResponse> response) = 0;
    // The reply of an RPC cancelled by id (IRpcManager::Cancel). No callback of the requester runs; an action whose
    // reply carries state the server already changed keeps that state here. Plug-in thread. Default: dropped.
    virtual void OnCancelledResponse(std::shared_ptr<const IActionResponse> /*response*/) {}
};

class ActionRequest final : public IActionRequest
{
public:
    using Callback = std::function<void(std::shared_ptr<const IActionResponse>)>;

    ActionRequest(std::int32_t method, std::string payload, Callback outCallback)
        : m_method(method), m_payload(std::move(payload)), m_outCallback(std::move(outCallback))
    {
    }
    [[nodiscard]] std::int32_t Method() const override { return m_method; }
    [[nodiscard]] const std::string& Payload() const override { return m_payload; }
    void OnResponse(std::shared_ptr<const IActionResponse> response) override { m_outCallback(std::move(response)); }

private:
    std::int32_t m_method;
    std::string m_payload;
    Callback m_outCallback;
};

} // namespace Corvane::Platform::Mirrin::Rpc
