#pragma once
// One action pushed by the server: the parsed message and the action id the plug-in gave it.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace Corvane::Platform::Mirrin::Rpc
{

class DownstreamAction
{
public:
    virtual ~DownstreamAction() = default;
    [[nodiscard]] virtual std::type_index ActionType() const = 0;
};

template <typename T> class DownstreamActionOf final : public DownstreamAction
{
public:
    DownstreamActionOf(T action, std::uint64_t actionId) : Action(std::move(action)), Id(actionId) {}
    [[nodiscard]] std::type_index ActionType() const override { return typeid(T); }
    T Action;
    std::uint64_t Id;
};

// The listeners of one method get, once per batch, all of that method's actions in buffer order.
template <typename T>
using DownstreamListener = std::function<void(const std::vector<std::shared_ptr<const DownstreamActionOf<T>>>&)>;

} // namespace Corvane::Platform::Mirrin::Rpc
