#pragma once
// The game-master UI element record of a view control: the first UIElementProto template, in the template manager's
// enumeration order, whose Id equals the control's id. Its conditions become the control's kill switch when the
// control registers. Main thread only.

#include "protocol/world/Ui.msg.h"

#include <optional>
#include <string_view>

namespace Ruvadi::UI::Framework
{

// A copy of the record, so that a template reload cannot pull it away from the caller; nothing for an id without one
// and while no template manager is installed.
[[nodiscard]] std::optional<Protos::Gmt::UIElementProto> FindUIElementProto(std::string_view id);

} // namespace Ruvadi::UI::Framework
