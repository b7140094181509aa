#pragma once
// The one IConditionalManager: evaluates a condition tree node by node against the player's state, through the
// expression, template, inventory, roster, quest-giver, reality and campaign services of the locator at the time
// of the call. And and Or stop at the first member that decides them. The walk throws its failures (and those of
// the variable providers) to the one boundary, CatchEvaluationError, in Evaluate. No state; not a system. Main
// thread.

#include "state/api/IConditionalManager.h"

namespace Ruvadi::Protos::Gmt
{
class AndCond;
class HasQuest;
class IsCampaignActivated;
class IsCampaignAvailable;
class IsCampaignComplete;
class IsPlayerReality;
class IsQuestComplete;
class NumTest;
class OrCond;
class NotCond;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::State::Rules
{

class ConditionalManager final : public IConditionalManager
{
public:
    ConditionalManager() = default;
    ConditionalManager(const ConditionalManager&) = delete;
    ConditionalManager& operator=(const ConditionalManager&) = delete;

    // The boot method: installs the manager under IConditionalManager.
    static void Create();

    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto& conditionalProto,
                                              const IExpressionVariableProvider* provider) const override;
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view conditionalId,
                                              const IExpressionVariableProvider* provider) const override;
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& characterSet,
                                  const Protos::Gmt::ConditionalProto& condition) const override;

private:
    // The walk: each throws ExpressionException or StateNotFoundError for a tree it cannot evaluate.
    [[nodiscard]] bool Walk(const Protos::Gmt::ConditionalProto& conditionalProto,
                            const IExpressionVariableProvider* provider) const;
    [[nodiscard]] bool EvaluateNumTest(const Protos::Gmt::NumTest& test,
                                       const IExpressionVariableProvider* provider) const;
    [[nodiscard]] bool EvaluateAnd(const Protos::Gmt::AndCond& all, const IExpressionVariableProvider* provider) const;
    [[nodiscard]] bool EvaluateOr(const Protos::Gmt::OrCond& any, const IExpressionVariableProvider* provider) const;
    [[nodiscard]] bool EvaluateNot(const Protos::Gmt::NotCond& negated,
                                   const IExpressionVariableProvider* provider) const;
    [[nodiscard]] static bool EvaluateHasQuest(const Protos::Gmt::HasQuest& quest);
    [[nodiscard]] static bool EvaluateIsQuestComplete(const Protos::Gmt::IsQuestComplete& quest);
    [[nodiscard]] static bool EvaluateIsPlayerReality(const Protos::Gmt::IsPlayerReality& reality);
    [[nodiscard]] static bool EvaluateIsCampaignAvailable(const Protos::Gmt::IsCampaignAvailable& mission);
    [[nodiscard]] static bool EvaluateIsCampaignActivated(const Protos::Gmt::IsCampaignActivated& mission);
    [[nodiscard]] static bool EvaluateIsCampaignComplete(const Protos::Gmt::IsCampaignComplete& mission);
};

} // namespace Ruvadi::State::Rules
