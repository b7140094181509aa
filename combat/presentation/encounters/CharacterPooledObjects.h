#pragma once
// One pool of effect copies a character brings into a fight: the content address of the pooled effect and how
// many copies to make ready. Serialised in the weapon and character data of a model; SetupVFXPools makes one pool
// per record through the pooling manager, CleanupVFXPools releases them. Main thread only.
//
//     CharacterPooledObjects::SetupVFXPools(weapon.CharacterPooledObjects);

#include <cstdint>
#include <span>
#include <string>

namespace Ruvadi::Combat::Presentation
{

struct CharacterPooledObjects
{
    std::string PooledAsset;
    std::int32_t _amount = 0;

    // Without a pooling manager, or for a record without an address, no pool is made.
    static void SetupVFXPools(std::span<const CharacterPooledObjects> pooledObjects);
    static void CleanupVFXPools(std::span<const CharacterPooledObjects> pooledObjects);
};

} // namespace Ruvadi::Combat::Presentation
