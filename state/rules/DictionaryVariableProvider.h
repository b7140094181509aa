#pragma once
// A variable provider over named values of the caller (a consume request's context): a copy taken at
// construction, so later changes of the caller's map are not seen. A name it does not hold, or a value of another
// type than the one asked for, throws ExpressionException, which the evaluator that asked turns into its error
// value. A value; main thread.

#include "state/api/ContextValue.h"
#include "state/api/IExpressionVariableProvider.h"

#include <string>
#include <string_view>

namespace Ruvadi::State::Rules
{

class DictionaryVariableProvider final : public IExpressionVariableProvider
{
public:
    explicit DictionaryVariableProvider(ContextMap values) : m_values(std::move(values)) {}

    [[nodiscard]] double GetDoubleValue(std::string_view variable) const override;
    [[nodiscard]] std::string GetStringValue(std::string_view variable) const override;

private:
    [[nodiscard]] const ContextValue& getVariable(std::string_view name) const;

    ContextMap m_values;
};

} // namespace Ruvadi::State::Rules
