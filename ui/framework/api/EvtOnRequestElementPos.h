#pragma once
// A view control's answer to EvtRequestElementPos: the world position of the control's scene object. Sent on its
// StaticCh; main thread only.

#include "engine/Vector3.h"

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct EvtOnRequestElementPos
{
    EvtOnRequestElementPos() = default;
    EvtOnRequestElementPos(std::string elementId, Engine::Vector3 position)
        : ElementId(std::move(elementId)), Position(position)
    {
    }

    std::string ElementId;
    Engine::Vector3 Position{};
};

} // namespace Ruvadi::UI::Framework
