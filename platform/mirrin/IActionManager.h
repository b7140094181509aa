#pragma once
// Server-pushed actions: each method code is bound to one message type; the parsed actions of a batch reach the
// method's listeners on the main thread, grouped by method.

#include "platform/mirrin/DownstreamAction.h"
#include "platform/mirrin/MessageParserFor.h"

#include <optional>
#include <span>
#include <string>

namespace Corvane::Platform::Mirrin::Rpc
{

class IActionManager
{
public:
    using Factory =
        std::function<std::shared_ptr<const DownstreamAction>(std::span<const std::uint8_t>, std::uint64_t)>;
    using UntypedListener = std::function<void(const std::vector<std::shared_ptr<const DownstreamAction>>&)>;

    virtual ~IActionManager() = default;

    // False (with "Differing types for method ") when the method is already bound to another type.
    template <typename T> bool ListenTo(std::int32_t method, DownstreamListener<T> listener)
    {
        Factory factory = [](std::span<const std::uint8_t> bytes,
                             std::uint64_t id) -> std::shared_ptr<const DownstreamAction>
        {
            auto message = MessageParserFor<T>::Parse(bytes);
            if (!message)
                return nullptr;
            return std::make_shared<const DownstreamActionOf<T>>(std::move(*message), id);
        };
        UntypedListener untyped =
            [listener = std::move(listener)](const std::vector<std::shared_ptr<const DownstreamAction>>& actions)
        {
            std::vector<std::shared_ptr<const DownstreamActionOf<T>>> typed;
            typed.reserve(actions.size());
            for (const auto& action : actions)
                typed.push_back(std::static_pointer_cast<const DownstreamActionOf<T>>(action));
            listener(typed);
        };
        return Bind(method, typeid(T), std::move(factory), std::move(untyped));
    }

protected:
    virtual bool Bind(std::int32_t method, std::type_index type, Factory factory, UntypedListener listener) = 0;
};

} // namespace Corvane::Platform::Mirrin::Rpc
