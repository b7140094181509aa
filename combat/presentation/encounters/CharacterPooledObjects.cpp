/*
 * Creates effect pools for a list of entries and deletes them again, through the pooling manager
 * in the service locator. Both calls do nothing without that manager, and cleanup should get the
 * same entries as setup, because no record of the created pools is kept here.
 */
#include "combat/presentation/encounters/CharacterPooledObjects.h"

#include "boot/services/IPoolingManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"

namespace Ruvadi::Combat::Presentation
{
namespace
{
const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.pooled_objects", Ruvadi::Core::LogLevel::Error);
    return s_log;
}
} // namespace

void CharacterPooledObjects::SetupVFXPools(std::span<const CharacterPooledObjects> pooledObjects)
{
    auto* pools = Ruvadi::Core::Singleton<Boot::Services::IPoolingManager>::Get(); // none: a boot without pools
    if (pools == nullptr)
        return;
    for (const auto& entry : pooledObjects)
    {
        // An entry without an address is skipped alone; the ones after it still get their pools.
        if (entry.PooledAsset.empty())
        {
            Log().Warning("A pooled effect without an address is left out");
            continue;
        }
        pools->CreatePoolType(entry.PooledAsset, entry._amount);
    }
}

void CharacterPooledObjects::CleanupVFXPools(std::span<const CharacterPooledObjects> pooledObjects)
{
    auto* pools = Ruvadi::Core::Singleton<Boot::Services::IPoolingManager>::Get(); // none: nothing was made
    if (pools == nullptr)
        return;
    // Skips the entries that setup left out, as they never had a pool.
    for (const auto& entry : pooledObjects)
        if (!entry.PooledAsset.empty())
            pools->DeletePoolType(entry.PooledAsset);
}

} // namespace Ruvadi::Combat::Presentation
