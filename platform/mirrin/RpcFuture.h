#pragma once
// The plug-in client's minimal future (IFuture<T>: a Value), and RpcFuture, the one that carries an action's
// response to a callback-form requester.

#include "platform/mirrin/ActionResponse.h"

#include <memory>

namespace Corvane::Platform::Mirrin::Tasks
{
template <typename T> class IFuture
{
public:
    virtual ~IFuture() = default;
    [[nodiscard]] virtual const T& Value() const = 0;
};
} // namespace Corvane::Platform::Mirrin::Tasks

namespace Corvane::Platform::Mirrin::Rpc
{
class RpcFuture final : public Tasks::IFuture<IActionResponse>
{
public:
    explicit RpcFuture(std::shared_ptr<const IActionResponse> response) : m_response(std::move(response)) {}
    [[nodiscard]] const IActionResponse& Value() const override { return *m_response; }

private:
    std::shared_ptr<const IActionResponse> m_response;
};
} // namespace Corvane::Platform::Mirrin::Rpc
