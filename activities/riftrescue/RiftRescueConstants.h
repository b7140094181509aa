#pragma once
// The rift rescue's fixed values (the challenge-level bands, the pool size of a shot without its own, the content
// addresses of the gameplay root and the built-in shot, the built-in shot's configuration id) are the core
// constants' table; the rift rescue's code names them as its own.

#include "core/constants/RiftRescueConstants.h"

namespace Ruvadi::Activities::RiftRescue
{

using RiftRescueConstants = Core::Constants::RiftRescueConstants;

} // namespace Ruvadi::Activities::RiftRescue
