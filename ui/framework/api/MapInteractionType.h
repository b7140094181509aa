#pragma once
// The kind of notice shown over the map (EvtShowMapInteractionNotice).

#include <cstdint>

namespace Ruvadi::UI::Framework
{

enum class MapInteractionType : std::int32_t
{
    DEFAULT = 0,
    QUEST_LIST_FULL = 1,
    MOVE_CLOSER = 2,
};

} // namespace Ruvadi::UI::Framework
