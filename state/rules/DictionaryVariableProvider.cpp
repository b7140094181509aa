/*
 * Answers an expression's variables from a map of named values: both getters share one lookup,
 * then check the type that was found.
 */
#include "state/rules/DictionaryVariableProvider.h"

#include "state/rules/ExpressionException.h"

namespace Ruvadi::State::Rules
{

const ContextValue& DictionaryVariableProvider::getVariable(std::string_view name) const
{
    const auto found = m_values.find(name);
    if (found == m_values.end())
        throw ExpressionException("Invalid variable name: " + std::string(name));
    // Refers into m_values, so it is valid only as long as this provider.
    return found->second;
}

double DictionaryVariableProvider::GetDoubleValue(std::string_view variable) const
{
    // Nothing is converted: get_if gives null for another type, so the string "5" is not read as
    // 5.0.
    const auto* value = std::get_if<double>(&getVariable(variable));
    if (value == nullptr)
        throw ExpressionException("Variable " + std::string(variable) + " is not a double.");
    return *value;
}

std::string DictionaryVariableProvider::GetStringValue(std::string_view variable) const
{
    const auto* value = std::get_if<std::string>(&getVariable(variable));
    if (value == nullptr)
        throw ExpressionException("Variable " + std::string(variable) + " is not a string.");
    return *value;
}

} // namespace Ruvadi::State::Rules
