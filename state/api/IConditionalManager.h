#pragma once
// Evaluates the templates' conditions against the player's state: an empty id holds, an id without a template does
// not. Installed at boot as Singleton<IConditionalManager>; main thread.

#include <string_view>

namespace Ruvadi::State
{

class IExpressionVariableProvider;

class IConditionalManager
{
public:
    virtual ~IConditionalManager() = default;

    // provider may be null for conditions that read no caller variables.
    [[nodiscard]] virtual bool Evaluate(std::string_view conditionalId,
                                        const IExpressionVariableProvider* provider) const = 0;
};

} // namespace Ruvadi::State
