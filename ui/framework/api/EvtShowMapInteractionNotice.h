#pragma once
// Show a notice over the map (the map interaction notice manager, to its controller). Sent on its StaticCh; main
// thread only.

#include "ui/framework/api/MapInteractionType.h"

#include <string>

namespace Ruvadi::UI::Framework
{

struct EvtShowMapInteractionNotice
{
    std::string HeaderText;
    std::string BodyText;
    MapInteractionType InteractionType = MapInteractionType::DEFAULT;
};

} // namespace Ruvadi::UI::Framework
