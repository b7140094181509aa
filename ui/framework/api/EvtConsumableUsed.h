#pragma once
// A consumable was used in that mode of the consumables popup. Sent on its StaticCh; main thread only.

#include "ui/framework/api/EvtConsumablePopupOpen.h"

namespace Ruvadi::UI::Framework
{

struct EvtConsumableUsed
{
    EvtConsumablePopupOpen::ConsumablePopupMode Mode = EvtConsumablePopupOpen::ConsumablePopupMode::UNSET;
};

} // namespace Ruvadi::UI::Framework
