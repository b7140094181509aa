/*
 * Names the type a value holds at run time and words the error for a mismatched read.
 */
#include "ui/controls/tweens/ContextualData.h"

#include "core/Format.h"

#include <string>

namespace Ruvadi::UI::Controls::Tweens
{

std::string_view ContextualTypeName(const ContextualValue& value)
{
    return std::visit([](const auto& held) { return ContextualTypeName<std::decay_t<decltype(held)>>(); }, value);
}

namespace Detail
{
Core::Error WrongContextualType(std::string_view key, std::string_view expected, const ContextualValue& held)
{
    // A float under "fade_in" reads: contextual value "fade_in" holds float, expected bool.
    return Core::Error{Core::ErrorCode::InvalidInput, Core::Format("contextual value \"{0}\" holds {1}, expected {2}",
                                                                   key, ContextualTypeName(held), expected)};
}
} // namespace Detail

} // namespace Ruvadi::UI::Controls::Tweens
