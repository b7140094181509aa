#pragma once
// Evaluates the templates' conditions against the player's state: a tree given by the caller, or the condition
// template of an id (an empty id holds, an id without a template does not). A condition that cannot be evaluated
// (a node this client does not evaluate, an invalid operator, a variable the provider lacks or holds with another
// type, a required template missing behind it) is an error value with its reason, never an exception: the
// implementation's walk has one catch boundary (Rules::CatchEvaluationError). Installed at boot as
// Singleton<IConditionalManager>; main thread.
//
//     const auto& conditions = Singleton<IConditionalManager>::Require();
//     if (conditions.Holds(reality.RefCondAvailabilityCond, nullptr)) ...      // a failure reads as not holding
//     const auto open = conditions.Evaluate(requirement, &values);               // the failure as a value
//     const auto heroes = conditions.FilterCharacterSetByCondition(keys, poolCondition);

#include "core/LogGroup.h"
#include "core/Result.h"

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
    [[nodiscard]] virtual Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto& conditionalProto,
                                                      const IExpressionVariableProvider* provider) const = 0;
    [[nodiscard]] virtual Core::Result<bool> Evaluate(std::string_view conditionalId,
                                                      const IExpressionVariableProvider* provider) const = 0;
    // The keys of characterSet, in its order, for which condition holds when the key is the character in question;
    // a key for which it cannot be evaluated is left out (logged at Warning).
    [[nodiscard]] virtual std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& characterSet,
                                  const Protos::Gmt::ConditionalProto& condition) const = 0;

    // As Evaluate, for the callers to whom a condition that cannot be evaluated does not hold (what is shown,
    // spawned or offered): the failure is logged at Warning with the condition's id.
    [[nodiscard]] bool Holds(std::string_view conditionalId, const IExpressionVariableProvider* provider) const
    {
        return Read(Evaluate(conditionalId, provider), conditionalId);
    }
    // name: the tree's template id for the log line, when it has one.
    [[nodiscard]] bool Holds(const Protos::Gmt::ConditionalProto& conditionalProto,
                             const IExpressionVariableProvider* provider, std::string_view name = "(inline)") const
    {
        return Read(Evaluate(conditionalProto, provider), name);
    }

private:
    static bool Read(const Core::Result<bool>& result, std::string_view conditionalId)
    {
        if (result)
            return *result;
        static const Core::LogGroup& s_log =
            Core::LogGroup::Create("manager.conditional_manager", Core::LogLevel::Error);
        s_log.Warning("condition {0} cannot be evaluated ({1}); read as not holding", conditionalId,
                      result.Error().Message);
        return false;
    }
};

} // namespace Ruvadi::State
