#pragma once
// One pool an effect spawner keeps while it is enabled: the pooled effect's template and how many copies the
// pooling manager makes of it. Listed in the spawner's template or added by EvtAddVFXPrefab; main thread only.

#include "boot/services/PoolObject.h"
#include "engine/WeakRef.h"

#include <cstdint>

namespace Ruvadi::UI::Controls
{

struct VFXPool
{
    Engine::WeakRef<Boot::Services::PoolObject> PoolObject; // the template; borrowed
    std::int32_t Amount = 0;
};

} // namespace Ruvadi::UI::Controls
