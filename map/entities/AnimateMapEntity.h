#pragma once
// Brings an entity's model onto the map behind a start effect: when the component starts it shows the effect, keeps
// the model (the base of the entity's assembled model) hidden for the authored pause, then shows it; without an
// effect it shows the model at once. The effect stays on. Main thread only.
//
//     auto& animate = root.AddComponent<AnimateMapEntity>();
//     animate.SetOnStartVfx(&puff);
//     animate.SetAnimatedObject(&model);
//     animate.SetTimeBetweenVfxAndAnim(0.4f);   // on Start: puff now, the model 0.4 s later

#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/RoutineHost.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Map::Entities
{

class AnimateMapEntity final : public Engine::Component
{
public:
    // "map.animate_map_entity", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Authored.
    void SetOnStartVfx(Engine::GameObject* effect) { _onStartVfx = effect; }
    void SetAnimatedObject(Engine::GameObject* model) { _animatedObject = model; }
    void SetTimeBetweenVfxAndAnim(float seconds) { _timeBetweenVfxAndAnim = seconds; }

    [[nodiscard]] bool IsRunning() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::ObjectRef _onStartVfx;
    Engine::ObjectRef _animatedObject;
    float _timeBetweenVfxAndAnim = 0.0f;
    Engine::WeakRef<Engine::RoutineHost> m_routines;
    Engine::RoutineId _renderRoutine = Engine::RoutineHost::kRefused; // kRefused: none running
};

} // namespace Ruvadi::Map::Entities
