/*
 * Answers locally whether an item can be consumed and, separately, sends the request that consumes
 * it. CanConsumeItem goes through the owned record, the template's kind, its effects and minimum,
 * and last the optional requirement, stopping at the first that fails. ConsumeItem repeats none of
 * these checks, so a caller who wants them asks first. The same kind of context map serves both
 * paths: as variables for the requirement and, through ConvertContextForRPC, as typed entries in
 * the request.
 */
#include "state/ConsumableManager.h"

#include "core/Singleton.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/StatusRequest.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/rules/DictionaryVariableProvider.h"

#include <memory>
#include <type_traits>

namespace Ruvadi::State
{
namespace
{

namespace Rpc = Protos::Rpc;

// Sets the wire field of value's exact type; false for a value the wire does not carry.
bool SetValue(Rpc::ConsumeContext& entry, const ContextValue& value)
{
    // The alternatives are matched by exact type with no numeric conversion, so an int32 5 and an
    // int64 5 fill different fields. For each alternative if constexpr compiles only the matching
    // branch, so a setter never has to accept a value of another type.
    return std::visit(
        [&entry](const auto& v)
        {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, double>)
                entry.SetDoubleValue(v);
            else if constexpr (std::is_same_v<T, float>)
                entry.SetFloatValue(v);
            else if constexpr (std::is_same_v<T, std::int32_t>)
                entry.SetInt32Value(v);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                entry.SetInt64Value(v);
            else if constexpr (std::is_same_v<T, std::uint32_t>)
                entry.SetUint32Value(v);
            else if constexpr (std::is_same_v<T, std::uint64_t>)
                entry.SetUint64Value(v);
            else if constexpr (std::is_same_v<T, bool>)
                entry.SetBoolValue(v);
            else if constexpr (std::is_same_v<T, std::string>)
                entry.SetStringValue(v);
            else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>)
                entry.SetBytesValue(std::string(v.begin(), v.end()));
            else
                return false;
            return true;
        },
        value);
}

} // namespace

void ConsumableManager::Create()
{
    Core::Singleton<IConsumableManager>::Set(std::make_shared<ConsumableManager>());
}

std::vector<Rpc::ConsumeContext> ConsumableManager::ConvertContextForRPC(const ContextMap& context)
{
    std::vector<Rpc::ConsumeContext> converted;
    for (const auto& [key, value] : context)
    {
        Rpc::ConsumeContext entry;
        entry.Key = key;
        // An entry whose value was refused is dropped together with its key, so the result can be
        // shorter than the context.
        if (SetValue(entry, value))
            converted.push_back(std::move(entry));
    }
    return converted;
}

bool ConsumableManager::CanConsumeItem(std::string_view itemId, int quantity, const ContextMap& context) const
{
    const auto& templates = Core::Singleton<IGmtManager>::Require();
    const auto& item = templates.Get<Protos::Gmt::VaultItemProto>(itemId);
    const auto* owned = Core::Singleton<IInventoryManager>::Require().Get<Protos::Inventory::PlayerVaultItem>(itemId);
    // The server decides how many may be spent: the owned quantity is not compared with the asked one.
    if (owned == nullptr || owned->Quantity < 1)
        return false;
    // The effects are one case of a oneof, so the case is checked before they are read below.
    if (item.TypeCase() != Protos::Gmt::VaultItemProto::TypeOneofCase::ConsumeEffects)
        return false;
    const auto& effects = item.ConsumeEffects();
    // MinSpend is inclusive: with a minimum of 5, asking for 4 is refused and 5 goes on. An item
    // without effects is refused at any quantity.
    if (effects.Effects.empty() || quantity < effects.MinSpend)
        return false;
    if (effects.RefCondRequirements.empty())
        return true;
    const auto& requirement = templates.Get<Protos::Gmt::ConditionalProto>(effects.RefCondRequirements);
    // Holds gets the address of this local, which is valid only until the return.
    const Rules::DictionaryVariableProvider values(context);
    return Core::Singleton<IConditionalManager>::Require().Holds(requirement, &values, effects.RefCondRequirements);
}

bool ConsumableManager::CheckEffectRequirements(const Protos::Common::EffectDataProto& /*effect*/,
                                                const ContextMap& /*context*/) const
{
    return true;
}

void ConsumableManager::ConsumeItem(std::string_view itemId, int quantity, const ContextMap* context, Success onSuccess,
                                    Failure onFailure)
{
    Rpc::ConsumableToSpend spend;
    spend.RefViConsumableId = std::string(itemId);
    spend.Quantity = quantity;
    // A null context sends the item without context entries, just as an empty map does.
    if (context != nullptr)
        spend.Context = ConvertContextForRPC(*context);
    Rpc::ConsumeItemsRequestProto request;
    request.Items.push_back(std::move(spend));
    SendWithStatus(request, &Rpc::ConsumeItemsResponseProto::Status, std::move(onSuccess), std::move(onFailure));
}

} // namespace Ruvadi::State
