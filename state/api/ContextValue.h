#pragma once
// One named value that a caller hands to a rule evaluation or a consumption: the value types a consume context
// carries on the wire, plus the absent value and a point in time, which the wire cannot carry. A plain value.

#include "state/api/ClockDateTime.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Ruvadi::State
{

using ContextValue = std::variant<std::monostate, double, float, std::int32_t, std::int64_t, std::uint32_t,
                                  std::uint64_t, bool, std::string, std::vector<std::uint8_t>, ClockDateTime>;
// Named values in key order.
using ContextMap = std::map<std::string, ContextValue, std::less<>>;

} // namespace Ruvadi::State
