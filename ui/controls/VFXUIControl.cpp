#include "ui/controls/VFXUIControl.h"

#include "core/Guard.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/core/Trigger.msg.h"
#include "state/rules/ITriggerManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::UI::Controls
{
namespace
{

// Runs one of the element's callbacks; a failure is logged in the control's group.
void Call(const Core::LogGroup& log, const std::function<void()>& callback, const char* what, const std::string& id)
{
    if (!callback)
        return;
    (void)Core::GuardCall(log, callback, [&] { return std::string(what) + " of effect control " + id; });
}

void AnnounceEnd(const Core::LogGroup& log, const std::string& id)
{
    // Without a trigger manager (a tool scene) nothing listens for the end.
    auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get();
    if (triggers == nullptr)
        return;
    Protos::Common::TriggerProto trigger;
    trigger.MutableVfxTrigger().ElementId = id;
    (void)Core::GuardCall(
        log, [&] { triggers->ActivateTrigger(trigger); },
        [&] { return std::string("the end trigger of effect control ") + id; });
}

} // namespace

const Core::LogGroup& VFXUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void VFXUIControl::Init()
{
    if (m_routines.IsAlive())
        return;
    m_routines = Engine::MakeWeakRef(&Owner().AddComponent<Engine::RoutineHost>());
}

void VFXUIControl::PlayIfAsked()
{
    if (Element() == nullptr)
        return;
    auto data = Element()->GetData();
    if (data.PlayData.has_value() && data.PlayData->Play)
        PlayVFX(std::move(data.PlayData));
}

void VFXUIControl::PlayVFX(std::optional<PlayRequest> data)
{
    Engine::ParticleSystem* particleSystem = _particleSystem.Get();
    if (particleSystem == nullptr)
    {
        Log().Warning("No vfx to pay on {0}", Owner().Name());
        return;
    }
    if (!data.has_value())
    {
        Log().Warning("Incorrectly configured data on {0}", Owner().Name());
        return;
    }
    Engine::RoutineHost* host = m_routines.Get();
    if (host == nullptr)
        return;

    particleSystem->Play(Engine::ParticleSystem::ChildMode::WithChildren);
    // The routine holds copies of what it needs: it may outlive the control's registration, never its object.
    struct Play
    {
        Engine::WeakRef<Engine::ParticleSystem> System;
        PlayRequest Request;
        std::string Id;
        float CallbackTime = 0.0f;
        double Elapsed = 0.0;
        bool Stepped = false;
        bool CallbackDone = false;
    };
    auto play = std::make_shared<Play>(
        Play{.System = _particleSystem, .Request = std::move(*data), .Id = Id(), .CallbackTime = _callbackTime});
    const Core::LogGroup& log = Log();
    Engine::Runtime& runtime = GetRuntime();
    (void)host->StartRoutine(
        [play, &log, &runtime]
        {
            if (const Engine::ParticleSystem* system = play->System.Get(); system != nullptr && system->IsPlaying())
            {
                // The frame of the play adds nothing: t is the game time since the play, so a callback time longer
                // than the run never comes.
                if (play->Stepped)
                    play->Elapsed += runtime.DeltaTime();
                play->Stepped = true;
                if (!play->CallbackDone && play->Elapsed >= play->CallbackTime)
                {
                    play->CallbackDone = true;
                    Call(log, play->Request.Callback1, "the timed callback", play->Id);
                }
                return Engine::RoutineWait::NextFrame();
            }
            AnnounceEnd(log, play->Id);
            Call(log, play->Request.OnComplete, "the completion callback", play->Id);
            return Engine::RoutineWait::Finish();
        });
}

} // namespace Ruvadi::UI::Controls
