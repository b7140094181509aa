#pragma once
// Named values that a template's condition or numeric expression reads from its caller: a number by name, and the
// character in question (the string value). Given by the caller for one evaluation; main thread. A provider that
// cannot answer a name throws Rules::ExpressionException: it is only read inside an evaluation, whose one catch
// boundary turns that into the evaluation's error value.

#include <string>
#include <string_view>

namespace Ruvadi::State
{

class IExpressionVariableProvider
{
public:
    virtual ~IExpressionVariableProvider() = default;

    [[nodiscard]] virtual double GetDoubleValue(std::string_view variable) const = 0;
    [[nodiscard]] virtual std::string GetStringValue(std::string_view variable) const = 0;
};

} // namespace Ruvadi::State
