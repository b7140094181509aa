#pragma once
// A variable provider with one number and one text that answer every variable name: features set StringValue to a
// character key to evaluate a condition for that character. A value; main thread.
//
//     SimpleExpressionVariableProvider hero;
//     hero.StringValue = "Ace";
//     const bool shown = conditions.Holds(node.RefCondVisible, &hero);

#include "state/api/IExpressionVariableProvider.h"

#include <string>

namespace Ruvadi::State::Rules
{

class SimpleExpressionVariableProvider final : public IExpressionVariableProvider
{
public:
    [[nodiscard]] double GetDoubleValue(std::string_view /*variable*/) const override { return DoubleValue; }
    [[nodiscard]] std::string GetStringValue(std::string_view /*variable*/) const override { return StringValue; }

    double DoubleValue = 0;
    std::string StringValue;
};

} // namespace Ruvadi::State::Rules
