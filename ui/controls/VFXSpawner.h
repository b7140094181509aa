#pragma once
// A component that keeps pools of effect objects while it is enabled and places pooled effects on itself. The pools
// of its template are created at its first enabling; EvtAddVFXPrefab with its id adds one more from an effect
// template loaded by content address. Disabling (Dispose) gives every pool back to the pooling manager, which
// removes a pool when its last user lets go. Main thread only.
//
//     auto& spawner = object.AddComponent<VFXSpawner>();            // on an inactive object, so that:
//     spawner.SetId("Reward_Spawner");
//     spawner.SetPoolList({{MakeWeakRef(&sparkTemplate), 4}});
//     object.SetActive(true);                                        // creates the spark pool
//     StaticCh<EvtAddVFXPrefab>::Send({"Reward_Spawner", "vfx_confetti", 2, onLoaded});
//     spawner.SpawnVFX(&sparkTemplate);

#include "boot/services/PoolObject.h"
#include "core/ChList.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"
#include "ui/controls/VFXPool.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::UI::Framework
{
struct EvtAddVFXPrefab;
}

namespace Ruvadi::UI::Controls
{

class VFXSpawner final : public Engine::Component
{
public:
    static constexpr const char* kLogGroup = " ui.vfx_spawner";

    [[nodiscard]] static const Core::LogGroup& Log();

    // The template's values: the id that EvtAddVFXPrefab names, and the pools to create at the first enabling.
    void SetId(std::string id) { _id = std::move(id); }
    [[nodiscard]] const std::string& Id() const { return _id; }
    void SetPoolList(std::vector<VFXPool> pools) { _poolList = std::move(pools); }
    // The pools while enabled, the template's first, then those added by event in the order their loads finished.
    [[nodiscard]] const std::vector<VFXPool>& PoolList() const { return _poolList; }

    // A pooled copy of the template placed on the spawner (its position, its local scale), activated and started;
    // null when there is no template or no copy to hand out.
    Boot::Services::PoolObject* SpawnVFX(Boot::Services::PoolObject* poolTemplate);
    // Gives back the copies below the spawner and the spawner's pools, and ends its subscription; a load still in
    // flight then adds no pool. A second call does nothing more.
    void Dispose();

protected:
    void OnEnable() override;
    void OnDisable() override { Dispose(); }

private:
    void OnAddVFXPrefab(const Framework::EvtAddVFXPrefab& evt);
    // The end of a load asked for in the enabled period `period`.
    void OnPrefabLoaded(const Engine::AsyncOperationHandle<Engine::GameObject>& done, std::uint64_t period,
                        const Framework::EvtAddVFXPrefab& evt);

    std::string _id;
    std::vector<VFXPool> _poolList;
    Core::ChList _channelSubscriptions;
    // The loads that hold the templates of pools added by event; released with the pools.
    std::vector<Engine::AsyncOperationHandle<Engine::GameObject>> m_templateLoads;
    // The pool type ids of the pools this spawner holds one user of, one entry per CreatePoolType it made. Kept
    // by id because a template object may be destroyed while its pool lives on: its pool must still be let go.
    std::vector<std::string> m_heldPools;
    // Counts the enabled periods: a load belongs to the period it was asked in and adds nothing once that has ended.
    std::uint64_t m_period = 0;
    bool m_enabledPeriod = false;
};

} // namespace Ruvadi::UI::Controls
