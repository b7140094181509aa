#pragma once
// The tooltip requests, on their StaticCh channels: the tooltip manager sends them, the tooltips controller shows,
// moves and hides its slots. Main thread only.

#include "engine/Vector3.h"
#include "ui/screens/api/TooltipArrowPosition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{

struct EvtShowTooltip
{
    std::string TextContents;
    Engine::Vector3 Position; // a world position: the bubble's move tween ends there
    std::int32_t Id = 0;      // the slot
    TooltipArrowPosition ArrowPosition = TooltipArrowPosition::none;
};

struct EvtCloseTooltip
{
    std::vector<std::int32_t> Ids; // slots, closed in this order
};

} // namespace Ruvadi::UI::Screens
