/*
 * Converts GUID texts between the compact and the grouped spelling, leaving the actual parsing to
 * Core::Guid.
 */
#include "boot/content/GuidText.h"

#include <cctype>

namespace Ruvadi::Boot::Content
{

std::optional<Core::Guid> GuidText::Parse(std::string_view text)
{
    if (text.size() != 32)
        return Core::Guid::Parse(text);
    // The cast is needed because isxdigit is undefined for negative char values.
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    // 32 digits plus four separators make the 36 characters reserved.
    std::string grouped;
    grouped.reserve(36);
    grouped.append(text.substr(0, 8)).append("-").append(text.substr(8, 4)).append("-");
    grouped.append(text.substr(12, 4)).append("-").append(text.substr(16, 4)).append("-").append(text.substr(20));
    return Core::Guid::Parse(grouped);
}

std::string GuidText::ToCompact(const Core::Guid& guid)
{
    std::string text = guid.ToString();
    std::erase(text, '-');
    return text;
}

} // namespace Ruvadi::Boot::Content
