#pragma once
// The text manager's side of text references: the reference itself is a plain type of the interface
// (ui/framework/api/TextReference.h); resolving it is defined here, with the plural choice.

#include "ui/framework/api/TextReference.h"
#include "ui/framework/text/Culture.h"
#include "ui/framework/text/TextEnums.h"

#include <string>
#include <vector>

namespace Ruvadi::UI::Framework::Text
{

using Framework::TextReference;

// The singular form (piece 0) for an amount of 0, 1 or -1, the plural form (piece 1) otherwise.
[[nodiscard]] std::string ProcessPlurality(const std::vector<std::string>& tokenBody, const DecimalText& amount);

} // namespace Ruvadi::UI::Framework::Text
