#pragma once
// The GUID texts of content: catalogs and lists write a GUID as 32 lower-case hex digits without separators;
// addresses may also spell it grouped 8-4-4-4-12. Both parse; ToCompact writes the first form.

#include "core/Guid.h"

#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Boot::Content
{

class GuidText
{
public:
    [[nodiscard]] static std::optional<Core::Guid> Parse(std::string_view text);
    [[nodiscard]] static std::string ToCompact(const Core::Guid& guid);
};

} // namespace Ruvadi::Boot::Content
