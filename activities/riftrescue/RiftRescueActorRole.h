#pragma once
// The slot of a rift rescue cutscene that receives a model made at run time: the hero.

#include <cstdint>

namespace Ruvadi::Activities::RiftRescue
{

enum class ActorRole : std::int32_t
{
    NONE = 0,
    HeroActor = 1,
};

} // namespace Ruvadi::Activities::RiftRescue
