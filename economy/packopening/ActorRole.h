#pragma once
// The slot of a pack-opening cutscene that receives a model made at run time: the hero won, or the AR stage.

#include <cstdint>

namespace Ruvadi::Economy::PackOpening
{

enum class ActorRole : std::int32_t
{
    NONE = 0,
    HeroActor = 1,
    Stage = 2,
};

} // namespace Ruvadi::Economy::PackOpening
