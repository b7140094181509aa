/*
 * Runs the start sequence as a two-step routine on the owner's routine host, or skips it when no
 * effect is set. The routine id is the shared state: Start stores it, the last step and OnDestroy
 * clear it, and IsRunning reads it.
 */
#include "map/entities/AnimateMapEntity.h"

#include "engine/GameObject.h"

#include <memory>

namespace Ruvadi::Map::Entities
{

const Core::LogGroup& AnimateMapEntity::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("map.animate_map_entity", Core::LogLevel::Error);
    return s_log;
}

bool AnimateMapEntity::IsRunning() const
{
    const auto* host = m_routines.Get();
    return host != nullptr && _renderRoutine != Engine::RoutineHost::kRefused && host->IsRunning(_renderRoutine);
}

void AnimateMapEntity::Start()
{
    auto* effect = _onStartVfx.Get();
    auto* model = _animatedObject.Get();
    if (effect == nullptr)
    {
        if (model == nullptr)
        {
            Log().Error(
                "Map entity is null. Make sure _animatedObject is set to the map entity mesh assembler's base.");
            return;
        }
        model->SetActive(true);
        return;
    }

    effect->SetActive(false);
    if (model != nullptr)
        model->SetActive(false);
    // Reuses a host already on the object, so several components can share one.
    auto* host = Owner().GetComponent<Engine::RoutineHost>();
    if (host == nullptr)
        host = &Owner().AddComponent<Engine::RoutineHost>();
    m_routines = Engine::MakeWeakRef(host);
    // The objects are looked up at each step: the entity may lose its model while the pause runs.
    _renderRoutine = host->StartRoutine(
        [this, shown = false]() mutable
        {
            // The flag lives in the lambda and survives between calls. With a pause of 0.4, the
            // first call shows the effect and waits 0.4 s; the second skips this block and shows
            // the model.
            if (!shown)
            {
                shown = true;
                if (auto* vfx = _onStartVfx.Get())
                    vfx->SetActive(true);
                // Hidden again because the model may have been switched on or replaced since
                // Start.
                if (auto* hidden = _animatedObject.Get())
                    hidden->SetActive(false);
                return Engine::RoutineWait::ForSeconds(_timeBetweenVfxAndAnim);
            }
            if (auto* shownModel = _animatedObject.Get())
                shownModel->SetActive(true);
            _renderRoutine = Engine::RoutineHost::kRefused;
            return Engine::RoutineWait::Finish();
        });
}

void AnimateMapEntity::OnDestroy()
{
    // The routine captures this component, so it must not outlive it on a host that stays alive.
    if (auto* host = m_routines.Get(); host != nullptr && _renderRoutine != Engine::RoutineHost::kRefused)
        host->StopRoutine(_renderRoutine);
    _renderRoutine = Engine::RoutineHost::kRefused;
}

} // namespace Ruvadi::Map::Entities
