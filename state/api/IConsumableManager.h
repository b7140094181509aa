#pragma once
// Whether the player may use a consumable vault item now, and the request that uses it with the caller's named
// values. The server decides: the owned quantity is not compared with the asked one. Installed at boot as
// Singleton<IConsumableManager>; main thread only.

#include "state/api/ContextValue.h"

#include <functional>
#include <string_view>

namespace Ruvadi::Protos::Common
{
class EffectDataProto;
}
namespace Ruvadi::Protos::Rpc
{
class ConsumeItemsResponseProto;
}

namespace Ruvadi::State
{

class IConsumableManager
{
public:
    using Success = std::function<void(const Protos::Rpc::ConsumeItemsResponseProto&)>;
    using Failure = std::function<void()>;

    virtual ~IConsumableManager() = default;

    // Throws StateNotFoundError when the item or its requirement condition has no template. A requirement that
    // cannot be evaluated (a value the context lacks, say) does not hold.
    [[nodiscard]] virtual bool CanConsumeItem(std::string_view itemId, int quantity,
                                              const ContextMap& context) const = 0;
    [[nodiscard]] virtual bool CheckEffectRequirements(const Protos::Common::EffectDataProto& effect,
                                                       const ContextMap& context) const = 0;
    // context may be null: no context values are sent.
    virtual void ConsumeItem(std::string_view itemId, int quantity, const ContextMap* context, Success onSuccess,
                             Failure onFailure) = 0;
};

} // namespace Ruvadi::State
