#pragma once
// Evaluates the templates' conditions against the player's state: a tree given by the caller, or the condition
// template of an id (an empty id holds, an id without a template does not). Errors of evaluation are thrown to the
// caller (Rules::ExpressionException). Installed at boot as Singleton<IConditionalManager>; main thread.
//
//     const auto& conditions = Singleton<IConditionalManager>::Require();
//     if (conditions.Evaluate(reality.RefCondAvailabilityCond, nullptr)) ...
//     const auto heroes = conditions.FilterCharacterSetByCondition(keys, poolCondition);

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class ConditionalProto;
}

namespace Ruvadi::State
{

class IExpressionVariableProvider;

class IConditionalManager
{
public:
    virtual ~IConditionalManager() = default;

    // provider may be null for conditions that read no caller variables.
    [[nodiscard]] virtual bool Evaluate(const Protos::Gmt::ConditionalProto& conditionalProto,
                                        const IExpressionVariableProvider* provider) const = 0;
    [[nodiscard]] virtual bool Evaluate(std::string_view conditionalId,
                                        const IExpressionVariableProvider* provider) const = 0;
    // The keys of characterSet, in its order, for which condition holds when the key is the character in question.
    [[nodiscard]] virtual std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& characterSet,
                                  const Protos::Gmt::ConditionalProto& condition) const = 0;
};

} // namespace Ruvadi::State
