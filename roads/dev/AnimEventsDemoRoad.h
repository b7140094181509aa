#pragma once
// The animation-events demo on the app's road (--anim-events-demo). Once the first frame has run (no login needed)
// it builds one model from in-code content registered in the engine's content table (the sound action's template,
// the prop action's template, the dispatchers "Dispatcher_C_SFX_Hit" and "Dispatcher_Prop_Sword", the prop
// "Sword"): a priority-set list with two equally likely candidates, an event loader, an event handler and a prop
// holder over named attach points. It plays a clip whose three "Dispatcher_C_SFX_Hit" events fall at game times
// 1.00, 1.10 and 1.16 of the clip and whose prop event puts the sword in the right hand, and prints
// "anim-events: dispatch Dispatcher_C_SFX_Hit t=1.00", "anim-events: filtered Dispatcher_C_SFX_Hit t=1.10",
// "anim-events: dispatch Dispatcher_C_SFX_Hit t=1.16", "anim-events: prop Sword on Prop_R_Hand" and the two
// choices of the list ("anim-events: chose A then B"). While it plays, the runtime's time scale makes every frame
// 0.02 s of game time, whatever the run's frame time, so the repeat filter sees the clip's own times. A component on
// a persistent object, a step of the run's RoadSteps until it has printed. Main thread only.
//
//     AnimEventsDemoRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class AnimEventsDemoRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "anim events demo";
    // The game seconds each frame of the demo takes.
    static constexpr double kGameStep = 0.02;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    AnimEventsDemoRoad() : Road(kStep) {}

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    void Play(Engine::GameObject& soundDispatcher, Engine::GameObject& propDispatcher);
    // Gives the time scale back and finishes the road.
    void End(std::string_view reason = {});

    bool m_built = false;
    bool m_playing = false;
    bool m_waiting = false; // for the model's event loader
    int m_waitedFrames = 0;
    int m_frames = 0;
    float m_timeScaleBefore = 1.0f;
    bool m_propPrinted = false;
    std::string m_choice;
    Engine::GameObject* m_model = nullptr;
    std::weak_ptr<const void> m_modelLife;
};

} // namespace Ruvadi::App
