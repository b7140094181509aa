#pragma once
// The one IConsumableManager: decides from the item's template and the player's record whether a consumable may be
// used (its requirement condition reads the caller's context), and sends the consumption with that context in its
// wire form. No state; not a system; installed as Singleton<IConsumableManager>. Main thread only.

#include "state/api/IConsumableManager.h"

#include <vector>

namespace Ruvadi::Protos::Rpc
{
class ConsumeContext;
}

namespace Ruvadi::State
{

class ConsumableManager final : public IConsumableManager
{
public:
    ConsumableManager() = default;
    ConsumableManager(const ConsumableManager&) = delete;
    ConsumableManager& operator=(const ConsumableManager&) = delete;

    static void Create();

    // Each value in key order under its key, in the wire field of its exact type; absent values and values the
    // wire cannot carry (a point in time) are left out.
    [[nodiscard]] static std::vector<Protos::Rpc::ConsumeContext> ConvertContextForRPC(const ContextMap& context);

    [[nodiscard]] bool CanConsumeItem(std::string_view itemId, int quantity, const ContextMap& context) const override;
    [[nodiscard]] bool CheckEffectRequirements(const Protos::Common::EffectDataProto& effect,
                                               const ContextMap& context) const override;
    void ConsumeItem(std::string_view itemId, int quantity, const ContextMap* context, Success onSuccess,
                     Failure onFailure) override;
};

} // namespace Ruvadi::State
