#pragma once
// A condition service for the benchmarks under which every condition holds, so a measured build takes its longest
// road. Benchmark-only; main thread.

#include "state/api/IConditionalManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Bench
{

class HoldingConditions final : public State::IConditionalManager
{
public:
    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                              const State::IExpressionVariableProvider*) const override
    {
        return Core::Result<bool>::Ok(true);
    }
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view,
                                              const State::IExpressionVariableProvider*) const override
    {
        return Core::Result<bool>::Ok(true);
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& set,
                                  const Protos::Gmt::ConditionalProto&) const override
    {
        return set;
    }
};

} // namespace Ruvadi::Bench
