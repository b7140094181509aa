#pragma once
// Asks the view control whose id equals ElementId for its position; it answers with EvtOnRequestElementPos. Sent on its
// StaticCh; main thread only.

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct EvtRequestElementPos
{
    EvtRequestElementPos() = default;
    explicit EvtRequestElementPos(std::string id) : ElementId(std::move(id)) {}

    std::string ElementId;
};

} // namespace Ruvadi::UI::Framework
