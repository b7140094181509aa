#pragma once
// Turns a game-master condition into the requirement lines that a character requirements control shows: its
// faction, trait and hero conditions and its at-least (or more-than) tests of a skill or a hero level against a
// constant, through And nodes, each line with whether its own node holds now. Any other node (Or, Not, ...) shows
// nothing. Stateless; main thread (it asks the condition and roster services of the locator).
//
//     for (const auto& line : ConditionalRequirementHelper::GetRequirementsFromConditional(condition, &hero))
//         Show(line.Requirement(), line.Name(), line.Value().value_or(""), line.Result());

#include "ui/framework/elements/CharacterRequirementsElement.h"

#include <optional>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class ConditionalProto;
class NumTest;
} // namespace Ruvadi::Protos::Gmt
namespace Ruvadi::State
{
class IExpressionVariableProvider;
}

namespace Ruvadi::UI::Framework
{

class ConditionalRequirementHelper
{
public:
    using RequirementData = CharacterRequirementsData::RequirementData;

    ConditionalRequirementHelper() = delete;

    // A new list, in the condition's order; provider may be null for conditions that read no caller variables.
    [[nodiscard]] static std::vector<RequirementData>
    GetRequirementsFromConditional(const Protos::Gmt::ConditionalProto& conditionalProto,
                                   const State::IExpressionVariableProvider* provider);
    // The line of a greater or at-least test of a skill or a hero level against a constant (the constant shown,
    // whichever of the two comparisons it is), not met; nothing for any other test.
    [[nodiscard]] static std::optional<RequirementData>
    GetRequirementFromNumTest(const Protos::Gmt::NumTest& numTest, const State::IExpressionVariableProvider* provider);
};

} // namespace Ruvadi::UI::Framework
