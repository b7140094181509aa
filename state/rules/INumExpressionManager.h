#pragma once
// Evaluates the templates' numeric expressions to a double against the player's state (vault items, entitlements,
// levels, hero ratings, the player's remaining health). Errors are ExpressionExceptions thrown to the caller.
// Installed at boot as Singleton<INumExpressionManager>; main thread.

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
    [[nodiscard]] virtual double Evaluate(const Protos::Gmt::NumExpressionProto& numExpressionProto,
                                          const IExpressionVariableProvider* provider) const = 0;
};

} // namespace Ruvadi::State::Rules
