#pragma once
// The reader of the marketing library's approved event and attribute lists: per event name, the property paths
// approved for it. Nothing (none) when the file does not exist; an error when it cannot be read or is not a
// well-formed list. Any thread; calls share no state.

#include "core/Result.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{

// Event name to its property paths, each path the steps of the element's text after the event name.
using PropertyPathTable = std::map<std::string, std::vector<std::vector<std::string>>, std::less<>>;
using PropertyPathResult = Ruvadi::Core::Result<std::optional<PropertyPathTable>>;

class IPlexoFileLoader
{
public:
    virtual ~IPlexoFileLoader() = default;
    [[nodiscard]] virtual PropertyPathResult LoadPlexoApprovedAttributes(std::string_view filePath) const = 0;
    [[nodiscard]] virtual PropertyPathResult LoadPlexoApprovedEvents(std::string_view filePath) const = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
