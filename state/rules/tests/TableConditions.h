#pragma once
// A conditional manager that answers from a table (an id not in it does not hold) and records the ids it was asked,
// in order, installed in the locator for the object's lifetime. Test-only.

#include "core/Singleton.h"
#include "state/api/IConditionalManager.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::State::Rules::Testing
{

class TableConditions final : public IConditionalManager
{
public:
    explicit TableConditions(std::map<std::string, bool, std::less<>> table = {}) : m_table(std::move(table)) {}

    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view conditionalId,
                                              const IExpressionVariableProvider* provider) const override
    {
        Asked.emplace_back(conditionalId);
        ProviderGiven = ProviderGiven || provider != nullptr;
        if (conditionalId.empty())
            return true;
        const auto found = m_table.find(conditionalId);
        return found != m_table.end() && found->second;
    }

    // Trees are not in the table: none holds, and no character meets one.
    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                              const IExpressionVariableProvider*) const override
    {
        return false;
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>&, const Protos::Gmt::ConditionalProto&) const override
    {
        return {};
    }

    // Evaluate is const in the interface; the record of calls is what the tests read.
    mutable std::vector<std::string> Asked;
    mutable bool ProviderGiven = false;

private:
    std::map<std::string, bool, std::less<>> m_table;
    Core::Singleton<IConditionalManager>::Restore m_swap = Core::Singleton<IConditionalManager>::Temp(*this);
};

} // namespace Ruvadi::State::Rules::Testing
