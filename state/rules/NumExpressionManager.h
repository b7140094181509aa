#pragma once
// The one INumExpressionManager: evaluates an expression tree member by member, in list order, reading the player's
// state through the template, inventory, player and roster managers of the locator at the time of the call. The
// walk throws its failures (and those of the variable providers) to the one boundary, CatchEvaluationError, in
// Evaluate. No state; not a system. Main thread.

#include "state/rules/INumExpressionManager.h"

namespace Ruvadi::Protos::Gmt
{
class AddNumExpr;
class SubNumExpr;
class MulNumExpr;
class DivNumExpr;
class PlayerHealth;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::State::Rules
{

class NumExpressionManager final : public INumExpressionManager
{
public:
    NumExpressionManager() = default;
    NumExpressionManager(const NumExpressionManager&) = delete;
    NumExpressionManager& operator=(const NumExpressionManager&) = delete;

    // The boot method: installs the manager under INumExpressionManager.
    static void Create();

    [[nodiscard]] Core::Result<double> Evaluate(const Protos::Gmt::NumExpressionProto& numExpressionProto,
                                                const IExpressionVariableProvider* provider) const override;

private:
    // The walk: each throws ExpressionException or StateNotFoundError for a tree it cannot evaluate.
    [[nodiscard]] double Walk(const Protos::Gmt::NumExpressionProto& numExpressionProto,
                              const IExpressionVariableProvider* provider) const;
    [[nodiscard]] double EvaluateAdd(const Protos::Gmt::AddNumExpr& add,
                                     const IExpressionVariableProvider* provider) const;
    [[nodiscard]] double EvaluateSub(const Protos::Gmt::SubNumExpr& sub,
                                     const IExpressionVariableProvider* provider) const;
    [[nodiscard]] double EvaluateMul(const Protos::Gmt::MulNumExpr& mul,
                                     const IExpressionVariableProvider* provider) const;
    [[nodiscard]] double EvaluateDiv(const Protos::Gmt::DivNumExpr& div,
                                     const IExpressionVariableProvider* provider) const;
    // The player's remaining health (with shields when asked), in percent of the total or as a flat amount.
    [[nodiscard]] static double EvaluatePlayerHealth(const Protos::Gmt::PlayerHealth& health);
};

} // namespace Ruvadi::State::Rules
