#pragma once
// A conditional manager for tests that ask for conditions by id: "Yes" holds, "No" does not, anything else (and any
// inline tree) cannot be evaluated; each evaluation is counted, and the character filter keeps the whole set.

#include "core/Result.h"
#include "state/api/IConditionalManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::State::Testing
{

class NamedConditions final : public IConditionalManager
{
public:
    // Evaluate is const in the interface; the count is what the tests read.
    mutable int Evaluations = 0;

    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                              const IExpressionVariableProvider*) const override
    {
        ++Evaluations;
        return Core::Result<bool>::Fail(Core::ErrorCode::InvalidInput, "inline");
    }
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view id, const IExpressionVariableProvider*) const override
    {
        ++Evaluations;
        if (id == "Yes" || id == "No")
            return id == "Yes";
        return Core::Result<bool>::Fail(Core::ErrorCode::NotFound, "no such condition");
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& set,
                                  const Protos::Gmt::ConditionalProto&) const override
    {
        return set;
    }
};

} // namespace Ruvadi::State::Testing
