#pragma once
// Evaluates the templates' numeric expressions to a double against the player's state (vault items, entitlements,
// levels, hero ratings, the player's remaining health). An expression that cannot be evaluated is an error value
// with its reason, never an exception: the implementation's walk has one catch boundary (CatchEvaluationError,
// ExpressionException.h). Installed at boot as Singleton<INumExpressionManager>; main thread.

#include "core/Result.h"

namespace Ruvadi::Protos::Gmt
{
class NumExpressionProto;
}

namespace Ruvadi::State
{
class IExpressionVariableProvider;
}

namespace Ruvadi::State::Rules
{

class INumExpressionManager
{
public:
    virtual ~INumExpressionManager() = default;

    // provider may be null for trees without variables and generic characters.
    [[nodiscard]] virtual Core::Result<double> Evaluate(const Protos::Gmt::NumExpressionProto& numExpressionProto,
                                                        const IExpressionVariableProvider* provider) const = 0;
};

} // namespace Ruvadi::State::Rules
