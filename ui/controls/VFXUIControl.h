#pragma once
// The view of an effect element: plays the particle system when the element asks, calls the element's timed
// callback once the effect has played for the configured time, and when the system stops playing announces a
// VFXTrigger with the control's id through the trigger manager and calls the completion callback. Each play runs as
// a routine on the control's object, so it stops when that object is deactivated or destroyed. Main thread only.
//
//     auto& control = burstObject.AddComponent<VFXUIControl>();
//     control.SetParticleSystem(&burst);
//     control.SetCallbackTime(0.5f);
//     control.SetId("Reward_Controller.burst");
//     control.Register(/*registerFromList*/ false);
//     element->Play(onComplete, atHalfTime);

#include "engine/RoutineHost.h"
#include "engine/WeakRef.h"
#include "engine/tween/ParticleSystem.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/VFXElement.h"

#include <optional>

namespace Ruvadi::UI::Controls
{

class VFXUIControl final : public WorldUIControl<Framework::VFXElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.vfx_control";
    using PlayRequest = Framework::VFXElementData::PlayRequest;

    // The template's values, set before the control registers. The particle system is borrowed.
    void SetParticleSystem(Engine::ParticleSystem* particleSystem)
    {
        _particleSystem = Engine::MakeWeakRef(particleSystem);
    }
    // Game seconds after the start of a play at which the timed callback runs.
    void SetCallbackTime(float seconds) { _callbackTime = seconds; }

    // Starts one play of the particle system with the request's callbacks; without a particle system or a request
    // it warns and plays nothing. A callback that throws is logged; the play goes on.
    void PlayVFX(std::optional<PlayRequest> data);

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override;
    void OnNewElement() override { PlayIfAsked(); }
    void OnElementData() override { PlayIfAsked(); }
    void OnCleanup() override {}

private:
    void PlayIfAsked();

    Engine::WeakRef<Engine::ParticleSystem> _particleSystem;
    float _callbackTime = 0.0f;
    // The host of the play routines, on the control's object.
    Engine::WeakRef<Engine::RoutineHost> m_routines;
};

} // namespace Ruvadi::UI::Controls
