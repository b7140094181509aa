#pragma once
// The scoping of a view control's id: Character controls scope it by the current character's id; Item is not treated
// specially by the control base.

#include <cstdint>

namespace Ruvadi::UI::Framework
{

enum class UIControlType : std::int32_t
{
    Default = 0,
    Character = 1,
    Item = 2,
};

} // namespace Ruvadi::UI::Framework
