#pragma once
// The results of one shot, handed to the emitter's volley-complete listeners: one entry per projectile that ended on
// a scene object, in the order the results arrived (an object struck twice is listed twice); empty when every
// projectile missed. The list is the emitter's own and is emptied when its next shot starts, so a listener reads it
// during the call. Main thread only.

#include <span>

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueObject;

struct RiftRescueVolleyResults
{
    std::span<RiftRescueObject* const> HitObjects; // borrowed from the emitter for the call
};

} // namespace Ruvadi::Activities::RiftRescue
