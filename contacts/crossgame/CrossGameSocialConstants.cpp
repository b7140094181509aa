/*
 * Tests text for UTF-16 surrogate code units: UTF-8 input is converted to UTF-16 first, so both
 * overloads end in the same scan of the units.
 */
#include "contacts/crossgame/CrossGameSocialConstants.h"

#include "contacts/common/Utf16.h"

#include <algorithm>

namespace Corvane::Platform::CrossGameSocial
{

bool SurrogatePattern::IsMatch(std::u16string_view units) const
{
    return std::any_of(units.begin(), units.end(), [](char16_t unit) { return Internal::Utf16::IsSurrogate(unit); });
}

bool SurrogatePattern::IsMatch(std::string_view text) const
{
    return IsMatch(std::u16string_view(Internal::Utf16::FromUtf8(text)));
}

const SurrogatePattern& CrossGameSocialConstants::SurrogateRegex()
{
    // Initialised exactly once, even when several threads make the first call together.
    static const SurrogatePattern pattern;
    return pattern;
}

} // namespace Corvane::Platform::CrossGameSocial
